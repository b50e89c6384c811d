#pragma once
// Draws its object's MeshCollider: the renderer on the object gets the collider's triangles, shaded
// smooth across gentle bends and sharp at edges, with texture coordinates from the surface's metres.
// A course piece made of triangles in the scene file (a banked turn whose tilt eases in and out)
// then looks exactly like what the wheels drive on.

#include "platform/core/component.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class ColliderMesh final : public Component {
 public:
  static void Describe(TypeBuilder<ColliderMesh>& t);
  const char* TypeName() const override { return "ColliderMesh"; }
  ColliderMesh() { SkipFrameHooks(); }

  float textureScale = 0.25f;  // texture repeats per metre

 protected:
  void Awake() override;
};

}  // namespace airtime
