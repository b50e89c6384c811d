/*
 * Turns a rectangular grid of heights into a triangle mesh and gives it to the MeshRenderer on the
 * same object. Start runs the whole path: it finds the renderer, has BuildMesh check and
 * triangulate the grid, and logs an error naming the object if either step fails. BuildMesh words
 * its reason without a subject because Start puts the object's path in front of it.
 */
#include "platform/present/render/terrain.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/present/render/mesh_renderer.h"
#include "platform/scene/reflection.h"

namespace airtime {

void Terrain::Describe(TypeBuilder<Terrain>& t) {
  t.Field("columns", &Terrain::columns);
  t.Field("rows", &Terrain::rows);
  t.Field("cellSize", &Terrain::cellSize);
  t.Field("heights", &Terrain::heights);
  t.Field("lowest", &Terrain::lowest);
  t.Field("highest", &Terrain::highest);
}

std::shared_ptr<const Mesh> Terrain::BuildMesh(std::string& error) const {
  if (columns < 2 || rows < 2 || cellSize <= 0) {
    error = "needs at least 2 x 2 points and a positive cellSize";
    return nullptr;
  }
  // Both factors are widened first, so a large grid cannot overflow 32 bits in the comparison.
  if (heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
    error = "has " + std::to_string(heights.size()) + " heights for a " + std::to_string(columns) + " x " +
            std::to_string(rows) + " grid";
    return nullptr;
  }
  // Points span one cell fewer than their count: 5 columns at 10 m run from x = -20 to +20.
  const float x0 = -0.5f * cellSize * static_cast<float>(columns - 1);
  const float z0 = -0.5f * cellSize * static_cast<float>(rows - 1);
  // The floor keeps a flat terrain, with highest equal to lowest, from dividing by zero when v is
  // worked out.
  const float span = std::max(highest - lowest, 1e-3f);
  auto corner = [&](int i, int j, Vector3& p, Vector2& uv) {
    // With 5 columns, point i = 2, j = 3 is heights[17].
    float h = heights[static_cast<size_t>(j) * columns + i];
    p = {x0 + cellSize * static_cast<float>(i), h, z0 + cellSize * static_cast<float>(j)};
    // u drifts with position so the gradient's small variations do not line up in stripes
    uv = {static_cast<float>(i + j) * 0.137f, std::clamp((h - lowest) / span, 0.0f, 1.0f)};
  };
  MeshBuilder m;
  // Both loops stop one point early because each cell also reads its neighbours at i + 1 and j +
  // 1.
  for (int j = 0; j + 1 < rows; ++j) {
    for (int i = 0; i + 1 < columns; ++i) {
      Vector3 p00, p10, p01, p11;
      Vector2 t00, t10, t01, t11;
      corner(i, j, p00, t00);
      corner(i + 1, j, p10, t10);
      corner(i, j + 1, p01, t01);
      corner(i + 1, j + 1, p11, t11);
      // Clockwise seen from above, split along p00-p11.
      m.Triangle(p00, p11, p10, t00, t11, t10);
      m.Triangle(p00, p01, p11, t00, t01, t11);
    }
  }
  return m.Build();
}

void Terrain::Start() {
  MeshRenderer* renderer = GetGameObject().GetComponent<MeshRenderer>();
  if (!renderer) {
    Log::Error("Terrain on '" + GetGameObject().Path() + "' has no MeshRenderer to draw it; add one");
    return;
  }
  std::string error;
  std::shared_ptr<const Mesh> mesh = BuildMesh(error);
  if (!mesh) {
    Log::Error("Terrain on '" + GetGameObject().Path() + "' " + error + "; nothing is drawn");
    return;
  }
  renderer->SetMesh(std::move(mesh));
}

}  // namespace airtime
