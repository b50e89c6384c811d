#pragma once
// Draws a mesh with a material at its scene object's transform. Holds state only: headless nothing
// draws, windowed the front end's renderer reads it every frame.

#include <memory>

#include "platform/core/component.h"
#include "platform/present/render/camera.h"
#include "platform/present/render/material.h"
#include "platform/present/render/mesh.h"
#include "platform/present/render/model.h"

namespace airtime {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(MeshKind kind, Color color = Colors::White) : mesh(kind), material(color) {}
  // Scene files set "mesh" (a MeshKind name), "material" (see Material), "model" (a .glb under assets/,
  // drawn instead of the mesh), "castShadows", "receiveShadows", "paintColor" and "decalTexture".
  static void Describe(TypeBuilder<MeshRenderer>& t);
  const char* TypeName() const override { return "MeshRenderer"; }

  MeshKind mesh = MeshKind::Box;
  // This renderer's own material; changing it (a scrolling offset) leaves other renderers alone.
  Material material;
  // A loaded model replaces `mesh` and `material` when drawn; its parts keep their own materials.
  std::shared_ptr<const Model> model;
  bool castShadows = true;
  bool receiveShadows = true;
  // Alpha 0 keeps the model's own paint; otherwise the base colour of its "Paint" surfaces.
  Color paintColor = Colors::Clear;
  // Shown on the model's "Decal" surfaces; none hides them.
  std::shared_ptr<const Texture> decalTexture;

  // Kept by the frame gathering, not by scenes: where the renderer was last drawn and for how many
  // frames it has stood still there, so the sun's shadow map can keep what does not move.
  struct Motion {
    Matrix4 lastModel{0};
    int stillFrames = 0;
  };
  Motion motion;

  Material& GetMaterial() { return material; }
  // A code-built mesh; `mesh` becomes Custom.
  void SetMesh(std::shared_ptr<const Mesh> custom);
  // The mesh drawn: the built-in shape of `mesh`, or the custom one.
  const Mesh& GetMesh() const;

 private:
  std::shared_ptr<const Mesh> custom_;
};

}  // namespace airtime

template <>
struct airtime::EnumNames<airtime::MeshKind> {
  static constexpr airtime::EnumName<airtime::MeshKind> kEntries[] = {
      {airtime::MeshKind::Box, "Box"},           {airtime::MeshKind::Wedge, "Wedge"},
      {airtime::MeshKind::Cylinder, "Cylinder"}, {airtime::MeshKind::Plane, "Plane"},
      {airtime::MeshKind::Sphere, "Sphere"},     {airtime::MeshKind::Custom, "Custom"}};
};
