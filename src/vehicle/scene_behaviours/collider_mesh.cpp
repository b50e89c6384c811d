#include "vehicle/scene_behaviours/collider_mesh.h"

#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/triangle_mesh.h"
#include "platform/present/render/mesh.h"
#include "platform/present/render/mesh_renderer.h"
#include "platform/scene/reflection.h"

namespace airtime {

void ColliderMesh::Describe(TypeBuilder<ColliderMesh>& t) { t.Field("textureScale", &ColliderMesh::textureScale); }

void ColliderMesh::Awake() {
  auto* collider = GetGameObject().GetComponent<MeshCollider>();
  auto* renderer = GetGameObject().GetComponent<MeshRenderer>();
  if (!collider || !renderer) {
    Log::Error("ColliderMesh on '" + GetGameObject().Path() + "' needs a MeshCollider and a MeshRenderer");
    return;
  }
  const TriangleMesh& mesh = collider->Mesh();
  const int corners = static_cast<int>(mesh.triangles.size()) / 3 * 3;
  // Face normals, and the faces at each vertex: a corner's normal is the average over the faces
  // there that bend less than kCrease from its own, so a gently curving deck shades smoothly while
  // its edges stay sharp.
  std::vector<Vector3> faceNormal(corners / 3);
  std::vector<std::vector<int>> facesAt(mesh.vertices.size());
  for (int f = 0; f < corners / 3; ++f) {
    const Vector3 a = mesh.vertices[mesh.triangles[3 * f]], b = mesh.vertices[mesh.triangles[3 * f + 1]],
                  c = mesh.vertices[mesh.triangles[3 * f + 2]];
    const Vector3 n = glm::cross(b - a, c - a);
    faceNormal[f] = glm::length(n) > 1e-8f ? glm::normalize(n) : Vector3{0, 0, 0};
    for (int k = 0; k < 3; ++k) facesAt[mesh.triangles[3 * f + k]].push_back(f);
  }
  constexpr float kCrease = 0.9f;  // cosine of about 25 degrees
  MeshBuilder builder;
  for (int f = 0; f < corners / 3; ++f) {
    const Vector3 n = faceNormal[f];
    if (n == Vector3{0, 0, 0}) continue;
    // Mapped along the face's two widest axes, so road markings run along the piece.
    const Vector3 m = glm::abs(n);
    auto uv = [&](const Vector3& p) {
      if (m.y >= m.x && m.y >= m.z) return Vector2{p.x, p.z} * textureScale;
      if (m.x >= m.z) return Vector2{p.z, p.y} * textureScale;
      return Vector2{p.x, p.y} * textureScale;
    };
    uint32_t index[3];
    for (int k = 0; k < 3; ++k) {
      const int v = mesh.triangles[3 * f + k];
      Vector3 sum{0, 0, 0};
      for (int other : facesAt[v])
        if (glm::dot(faceNormal[other], n) > kCrease) sum += faceNormal[other];
      index[k] = builder.Vertex(mesh.vertices[v], glm::normalize(sum), uv(mesh.vertices[v]));
    }
    builder.Index(index[0], index[1], index[2]);
  }
  renderer->SetMesh(builder.Build());
}

}  // namespace airtime
