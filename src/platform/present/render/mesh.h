#pragma once
// Triangle meshes on the CPU: the built-in shapes the courses are made of, and meshes built by code.
// A renderer uploads a mesh once and keys its GPU copy by Id().

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace airtime {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
};

// The built-in shapes. Each fits the unit cube centred on the origin, so a transform's scale is its size.
enum class MeshKind : int32_t {
  Box,       // a cube of side 1
  Wedge,     // a ramp: the floor at y = -0.5, rising from the back edge (z = -0.5) to the full height at the front
  Cylinder,  // axis along y, radius 0.5, height 1; wheels lie it on its side
  Plane,     // a 1 x 1 square in the x-z plane facing up, texture coordinates 0 to 1
  Sphere,    // radius 0.5
  Custom,    // built by code
};

class Mesh {
 public:
  Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  // Bytes of vertex and index data.
  int64_t Bytes() const {
    return static_cast<int64_t>(vertices_.size() * sizeof(MeshVertex) + indices_.size() * sizeof(uint32_t));
  }

  // Shared, immutable copies of the built-in shapes; Custom returns an empty mesh.
  static std::shared_ptr<const Mesh> Builtin(MeshKind kind);

  const std::vector<MeshVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }
  uint64_t Id() const { return id_; }
  Vector3 BoundsMin() const { return boundsMin_; }
  Vector3 BoundsMax() const { return boundsMax_; }

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  uint64_t id_;
  Vector3 boundsMin_{0, 0, 0};
  Vector3 boundsMax_{0, 0, 0};
};

// Builds meshes face by face; faces get flat normals. Winding: viewed from the side the normal points
// to, a face's corners run clockwise (the left-handed convention of the world).
class MeshBuilder {
 public:
  // A flat quad with corners in clockwise order seen from the front, and their texture coordinates.
  void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, Vector2 uvA = {0, 0},
            Vector2 uvB = {0, 1}, Vector2 uvC = {1, 1}, Vector2 uvD = {1, 0});
  void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, Vector2 uvA = {0, 0}, Vector2 uvB = {0, 1},
                Vector2 uvC = {1, 1});
  // Adds a vertex with its own normal (smooth shapes) and returns its index.
  uint32_t Vertex(const Vector3& position, const Vector3& normal, Vector2 uv);
  void Index(uint32_t a, uint32_t b, uint32_t c);
  std::shared_ptr<const Mesh> Build();

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
};

std::shared_ptr<const Mesh> MakeBoxMesh();
std::shared_ptr<const Mesh> MakeWedgeMesh();
std::shared_ptr<const Mesh> MakeCylinderMesh(int segments = 24);
std::shared_ptr<const Mesh> MakePlaneMesh();
std::shared_ptr<const Mesh> MakeSphereMesh(int rings = 12, int segments = 24);

}  // namespace airtime
