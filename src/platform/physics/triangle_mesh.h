#pragma once
// A plain list of triangles for static mesh colliders (course pieces: ramps, loops, bridges).

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace airtime {

template <typename T>
class TypeBuilder;

struct TriangleMesh {
  static void Describe(TypeBuilder<TriangleMesh>& t);  // "vertices", "triangles"
  std::vector<Vector3> vertices;                       // local space
  std::vector<int> triangles;                          // three vertex indices per triangle

  int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
  // Empty when the mesh is usable; otherwise what is wrong with it, for the error message.
  std::string Problem() const;

  // A ramp with its foot at -z and its top edge at +z, centred on its bounding box:
  // size.x wide, rising size.y over a run of size.z.
  static TriangleMesh Wedge(const Vector3& size);
  // A box of the given full size, centred on the origin.
  static TriangleMesh Box(const Vector3& size);
};

}  // namespace airtime
