/*
 * Builds indexed triangle meshes in memory and accounts for the bytes they hold. The Make
 * functions feed corners to a MeshBuilder, which appends to a vertex list and an index list and
 * finally moves both into a Mesh. The Mesh takes an id, reports its size to AssetMemory and
 * measures its bounds. Mesh::Builtin keeps one shared copy of each shape, so repeated requests for
 * a box get the same object and the same id.
 */
#include "platform/present/render/mesh.h"

#include <atomic>
#include <cmath>

#include "platform/present/render/asset_memory.h"

namespace airtime {
namespace {

// Counts up from 1, so a fresh id is not 0. The counter is atomic because a deferred model builds
// its meshes on whichever thread first asks for them.
uint64_t NextMeshId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

constexpr float kHalf = 0.5f;
constexpr float kPi = 3.14159265358979f;

}  // namespace

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), id_(NextMeshId()) {
  // Comes before the early return so that an empty mesh is counted too and the destructor's
  // subtraction balances. Bytes() reads the members, since the parameters have been moved from.
  AssetMemory::Add(AssetMemory::CpuMeshes, Bytes());
  if (vertices_.empty()) return;
  // Seeded from the first vertex, not the zero defaults: vertices at x = 2 and x = 5 give bounds
  // of 2 to 5 rather than 0 to 5.
  boundsMin_ = boundsMax_ = vertices_.front().position;
  for (const MeshVertex& v : vertices_) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
  }
}

Mesh::~Mesh() { AssetMemory::Add(AssetMemory::CpuMeshes, -Bytes()); }

std::shared_ptr<const Mesh> Mesh::Builtin(MeshKind kind) {
  // The first call builds every shape, whichever kind it asks for. These statics hold their
  // references until the program exits, which is what lets MeshRenderer::GetMesh return a plain
  // reference to a built-in.
  static const auto box = MakeBoxMesh();
  static const auto wedge = MakeWedgeMesh();
  static const auto cylinder = MakeCylinderMesh();
  static const auto plane = MakePlaneMesh();
  static const auto sphere = MakeSphereMesh();
  static const auto empty = std::make_shared<const Mesh>(std::vector<MeshVertex>{}, std::vector<uint32_t>{});
  switch (kind) {
    case MeshKind::Box:
      return box;
    case MeshKind::Wedge:
      return wedge;
    case MeshKind::Cylinder:
      return cylinder;
    case MeshKind::Plane:
      return plane;
    case MeshKind::Sphere:
      return sphere;
    case MeshKind::Custom:
      break;
  }
  return empty;
}

void MeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, Vector2 uvA, Vector2 uvB,
                       Vector2 uvC, Vector2 uvD) {
  // The normal comes from a, b and c alone, so d must lie in their plane and the three must not be
  // in line. The quad splits along the a-c diagonal.
  Vector3 n = glm::normalize(glm::cross(b - a, c - a));
  uint32_t ia = Vertex(a, n, uvA), ib = Vertex(b, n, uvB), ic = Vertex(c, n, uvC), id = Vertex(d, n, uvD);
  indices_.insert(indices_.end(), {ia, ib, ic, ia, ic, id});
}

void MeshBuilder::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, Vector2 uvA, Vector2 uvB,
                           Vector2 uvC) {
  Vector3 n = glm::normalize(glm::cross(b - a, c - a));
  uint32_t ia = Vertex(a, n, uvA), ib = Vertex(b, n, uvB), ic = Vertex(c, n, uvC);
  indices_.insert(indices_.end(), {ia, ib, ic});
}

uint32_t MeshBuilder::Vertex(const Vector3& position, const Vector3& normal, Vector2 uv) {
  vertices_.push_back({position, normal, uv});
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::Index(uint32_t a, uint32_t b, uint32_t c) {
  // Smooth shapes are easy to wind the wrong way; orient each triangle by its vertex normals.
  const Vector3& pa = vertices_[a].position;
  // A negative dot product means the face points away from its normals, so two corners swap. The
  // cylinder's top cap arrives centre, d0, d1 with a cross product along -y against normals of +y
  // and is swapped; the bottom cap is kept.
  Vector3 face = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
  Vector3 normals = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
  if (glm::dot(face, normals) < 0) std::swap(b, c);
  indices_.insert(indices_.end(), {a, b, c});
}

std::shared_ptr<const Mesh> MeshBuilder::Build() {
  // Moves the lists out, so the builder is empty afterwards and this is the last call on it.
  return std::make_shared<const Mesh>(std::move(vertices_), std::move(indices_));
}

std::shared_ptr<const Mesh> MakeBoxMesh() {
  const float h = kHalf;
  MeshBuilder m;
  // Course textures run across a deck in u and along it in v, tiled along the piece. The sides and
  // ends read a thin band of the image, running the way the top does, so a deck's thin edge shows
  // its surface's grain rather than the whole road pattern squeezed into its height.
  constexpr float kBand = 0.05f, kSideU = 0.25f;  // a plain part of a road image, between its lines
  m.Quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0}, {0, kBand}, {1, kBand}, {1, 0});  // back (-z)
  // The corners start at +x here, so u starts at 1: that keeps u rising with x, as on the back and
  // the top.
  m.Quad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {1, 0}, {1, kBand}, {0, kBand}, {0, 0});      // front (+z)
  m.Quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {kSideU, 0}, {kSideU + kBand, 0}, {kSideU + kBand, 1},
         {kSideU, 1});  // right (+x)
  m.Quad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {kSideU, 1}, {kSideU + kBand, 1}, {kSideU + kBand, 0},
         {kSideU, 0});                                         // left (-x)
  m.Quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // top (+y)
  m.Quad({h, -h, -h}, {h, -h, h}, {-h, -h, h}, {-h, -h, -h});  // bottom (-y)
  return m.Build();
}

std::shared_ptr<const Mesh> MakeWedgeMesh() {
  const float h = kHalf;
  MeshBuilder m;
  // Corners a, b, c give a cross product of (0, 1, -1), so the slope faces up and back. It meets
  // the floor at z = -0.5, which is why there is no back face.
  m.Quad({-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h});    // the slope, climbing towards +z
  m.Quad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // the tall end (+z)
  m.Quad({h, -h, -h}, {h, -h, h}, {-h, -h, h}, {-h, -h, -h});  // bottom
  m.Triangle({h, -h, -h}, {h, h, h}, {h, -h, h}, {0, 0}, {1, 1}, {1, 0});
  m.Triangle({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {1, 0}, {0, 0}, {0, 1});
  return m.Build();
}

std::shared_ptr<const Mesh> MakeCylinderMesh(int segments) {
  MeshBuilder m;
  const float h = kHalf, r = kHalf;
  uint32_t topCentre = m.Vertex({0, h, 0}, {0, 1, 0}, {0.5f, 0.5f});
  uint32_t bottomCentre = m.Vertex({0, -h, 0}, {0, -1, 0}, {0.5f, 0.5f});
  for (int i = 0; i < segments; ++i) {
    // The last segment ends at u = 1 instead of reusing the first vertices at u = 0, or the
    // texture would run backwards across the seam.
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
    float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
    uint32_t s0 = m.Vertex(d0 * r + Vector3{0, -h, 0}, d0, {u0, 0});
    uint32_t s1 = m.Vertex(d0 * r + Vector3{0, h, 0}, d0, {u0, 1});
    uint32_t s2 = m.Vertex(d1 * r + Vector3{0, h, 0}, d1, {u1, 1});
    uint32_t s3 = m.Vertex(d1 * r + Vector3{0, -h, 0}, d1, {u1, 0});
    m.Index(s0, s1, s2);
    m.Index(s0, s2, s3);
    Vector2 c0{0.5f + d0.x * 0.5f, 0.5f + d0.z * 0.5f}, c1{0.5f + d1.x * 0.5f, 0.5f + d1.z * 0.5f};
    // Rim points are added again for the caps because their normals point along y, not outwards.
    // The two Vertex calls may run in either order; each index still belongs to its own point.
    m.Index(topCentre, m.Vertex(d0 * r + Vector3{0, h, 0}, {0, 1, 0}, c0),
            m.Vertex(d1 * r + Vector3{0, h, 0}, {0, 1, 0}, c1));
    m.Index(bottomCentre, m.Vertex(d0 * r + Vector3{0, -h, 0}, {0, -1, 0}, c0),
            m.Vertex(d1 * r + Vector3{0, -h, 0}, {0, -1, 0}, c1));
  }
  return m.Build();
}

std::shared_ptr<const Mesh> MakePlaneMesh() {
  const float h = kHalf;
  MeshBuilder m;
  m.Quad({-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h});
  return m.Build();
}

std::shared_ptr<const Mesh> MakeSphereMesh(int rings, int segments) {
  MeshBuilder m;
  std::vector<uint32_t> grid;
  for (int ring = 0; ring <= rings; ++ring) {
    float polar = kPi * ring / rings;
    // One column more than there are segments: the first and last share a position but have u = 0
    // and u = 1. The defaults give 13 x 25 = 325 vertices.
    for (int s = 0; s <= segments; ++s) {
      float azimuth = 2 * kPi * s / segments;
      Vector3 d{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
      grid.push_back(
          m.Vertex(d * kHalf, d, {static_cast<float>(s) / segments, 1.0f - static_cast<float>(ring) / rings}));
    }
  }
  auto at = [&](int ring, int s) { return grid[ring * (segments + 1) + s]; };
  for (int ring = 0; ring < rings; ++ring)
    for (int s = 0; s < segments; ++s) {
      // Each cell is two triangles, except at the poles, where one of them would have two corners
      // at the same point. The defaults give 2 x 24 x 11 = 528 triangles.
      if (ring > 0) m.Index(at(ring, s), at(ring + 1, s), at(ring, s + 1));
      if (ring < rings - 1) m.Index(at(ring, s + 1), at(ring + 1, s), at(ring + 1, s + 1));
    }
  return m.Build();
}

}  // namespace airtime
