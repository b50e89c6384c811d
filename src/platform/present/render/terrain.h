#pragma once
// Relief under and around a course: a grid of heights the course tool works out, turned into one
// flat-shaded mesh on the object's MeshRenderer when it first runs (a scene holds every course's
// terrain; only the played one is built). Drawn only; nothing collides with it.
// Texture coordinates follow height (v 0 at `lowest`, 1 at `highest`), so one gradient image colours
// the valley floors, slopes and tops.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/present/render/mesh.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class Terrain : public Component {
 public:
  // Scene files set "columns", "rows", "cellSize", "heights", "lowest" and "highest".
  static void Describe(TypeBuilder<Terrain>& t);
  const char* TypeName() const override { return "Terrain"; }

  int32_t columns = 0;         // grid points along x
  int32_t rows = 0;            // grid points along z
  float cellSize = 10;         // metres between neighbouring points
  std::vector<float> heights;  // rows of `columns` heights from -z to +z, each row from -x; metres above the object
  float lowest = 0;            // the height drawn with the gradient's first row
  float highest = 1;           // ... and with its last row

  // The grid as triangles centred on the object, two per cell split along the same diagonal the
  // course tool assumes. Null, with `error` saying why, when the heights do not fill the grid.
  std::shared_ptr<const Mesh> BuildMesh(std::string& error) const;

 protected:
  void Start() override;
};

}  // namespace airtime
