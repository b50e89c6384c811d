/*
 * Builds wedge and box collision meshes from hand-listed corners and checks arbitrary meshes for
 * use. Both builders list faces without regard to winding and pass them through OutwardWound,
 * which flips those that face inwards. Problem is a separate check that the builders do not call.
 */
#include "platform/physics/triangle_mesh.h"

#include "platform/scene/reflection.h"

namespace airtime {
namespace {

// Winds every face of a convex solid outwards, so normals and back-face tests read naturally.
TriangleMesh OutwardWound(std::vector<Vector3> vertices, std::vector<int> triangles) {
  // The average of the corners lies inside a convex solid, which is what makes it a valid
  // reference for "outwards". The division needs at least one vertex.
  Vector3 centre{0, 0, 0};
  for (const Vector3& v : vertices) centre += v;
  centre /= static_cast<float>(vertices.size());
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vector3& a = vertices[triangles[i]];
    const Vector3& b = vertices[triangles[i + 1]];
    const Vector3& c = vertices[triangles[i + 2]];
    Vector3 normal = glm::cross(b - a, c - a);
    // A negative dot product means the normal points back at the centre; swapping two indices
    // reverses it. The wedge's slope 0, 1, 5 has a normal towards -y and +z, so it becomes 0, 5,
    // 1.
    if (glm::dot(normal, (a + b + c) / 3.0f - centre) < 0) std::swap(triangles[i + 1], triangles[i + 2]);
  }
  return TriangleMesh{std::move(vertices), std::move(triangles)};
}

}  // namespace

void TriangleMesh::Describe(TypeBuilder<TriangleMesh>& t) {
  t.Field("vertices", &TriangleMesh::vertices);
  t.Field("triangles", &TriangleMesh::triangles);
}

std::string TriangleMesh::Problem() const {
  // Tested first because zero indices would pass the multiple-of-3 test below.
  if (triangles.empty()) return "it has no triangles";
  if (triangles.size() % 3 != 0)
    return "its triangle list holds " + std::to_string(triangles.size()) + " indices, not a multiple of 3";
  for (int index : triangles)
    if (index < 0 || index >= static_cast<int>(vertices.size()))
      return "vertex index " + std::to_string(index) + " is outside its " + std::to_string(vertices.size()) +
             " vertices";
  for (const Vector3& v : vertices)
    if (!IsFinite(v)) return "a vertex is not a finite number";
  return {};
}

TriangleMesh TriangleMesh::Wedge(const Vector3& size) {
  Vector3 h = size * 0.5f;
  std::vector<Vector3> v{
      {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z},  // floor
      {-h.x, h.y, h.z},   {h.x, h.y, h.z},                                         // top edge
  };
  std::vector<int> t{
      0, 1, 2, 0, 2, 3,  // floor
      0, 1, 5, 0, 5, 4,  // slope
      3, 2, 5, 3, 5, 4,  // back wall
      0, 3, 4,           // left side
      1, 2, 5,           // right side
  };
  return OutwardWound(std::move(v), std::move(t));
}

TriangleMesh TriangleMesh::Box(const Vector3& size) {
  Vector3 h = size * 0.5f;
  std::vector<Vector3> v;
  // Bits 0, 1 and 2 of i choose the x, y and z side: corner 5 is +x, -y, +z. The face table
  // depends on this numbering.
  for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
  std::vector<int> t{
      0, 1, 3, 0, 3, 2,  // -z
      4, 5, 7, 4, 7, 6,  // +z
      0, 2, 6, 0, 6, 4,  // -x
      1, 3, 7, 1, 7, 5,  // +x
      0, 1, 5, 0, 5, 4,  // -y
      2, 3, 7, 2, 7, 6,  // +y
  };
  return OutwardWound(std::move(v), std::move(t));
}

}  // namespace airtime
