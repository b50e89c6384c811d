#pragma once
// Draws a mesh with a material at its scene object's transform. Holds state only: headless nothing
// draws, windowed the front end's renderer reads it every frame.

#include <memory>

#include "platform/core/component.h"
#include "platform/present/render/material.h"
#include "platform/present/render/mesh.h"

namespace airtime {

class MeshRenderer : public Component {
 public:
  MeshRenderer();
  explicit MeshRenderer(MeshKind kind, Color color = Colors::White);
  const char* TypeName() const override { return "MeshRenderer"; }

  void SetMesh(MeshKind kind);
  void SetMesh(std::shared_ptr<const Mesh> mesh);  // a code-built mesh; kind becomes Custom
  MeshKind Kind() const { return kind_; }
  const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }

  // This renderer's own material. A material set with SetSharedMaterial is copied on the first call,
  // so changing it here (a scrolling offset) leaves the other renderers alone.
  Material& GetMaterial();
  const Material& GetSharedMaterial() const { return *material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);

 private:
  MeshKind kind_ = MeshKind::Box;
  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = true;
};

}  // namespace airtime
