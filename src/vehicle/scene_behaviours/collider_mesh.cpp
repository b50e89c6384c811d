#include "vehicle/scene_behaviours/collider_mesh.h"

#include <cmath>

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
  MeshBuilder builder;
  for (int i = 0; i + 2 < static_cast<int>(mesh.triangles.size()); i += 3) {
    const Vector3 a = mesh.vertices[mesh.triangles[i]];
    const Vector3 b = mesh.vertices[mesh.triangles[i + 1]];
    const Vector3 c = mesh.vertices[mesh.triangles[i + 2]];
    const Vector3 n = glm::cross(b - a, c - a);
    if (glm::length(n) < 1e-8f) continue;
    // Mapped along the face's two widest axes, so road markings run along the piece.
    const Vector3 m = glm::abs(n);
    auto uv = [&](const Vector3& p) {
      if (m.y >= m.x && m.y >= m.z) return Vector2{p.x, p.z} * textureScale;
      if (m.x >= m.z) return Vector2{p.z, p.y} * textureScale;
      return Vector2{p.x, p.y} * textureScale;
    };
    builder.Triangle(a, b, c, uv(a), uv(b), uv(c));
  }
  renderer->SetMesh(builder.Build());
}

}  // namespace airtime
