#include "platform/present/render/mesh_renderer.h"

namespace airtime {

MeshRenderer::MeshRenderer() : MeshRenderer(MeshKind::Box) {}

MeshRenderer::MeshRenderer(MeshKind kind, Color color)
    : kind_(kind), mesh_(Mesh::Builtin(kind)), material_(std::make_shared<Material>(color)) {}

void MeshRenderer::SetMesh(MeshKind kind) {
  kind_ = kind;
  mesh_ = Mesh::Builtin(kind);
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
  kind_ = MeshKind::Custom;
  mesh_ = mesh ? std::move(mesh) : Mesh::Builtin(MeshKind::Custom);
}

Material& MeshRenderer::GetMaterial() {
  if (!ownsMaterial_) {
    material_ = std::make_shared<Material>(*material_);
    ownsMaterial_ = true;
  }
  return *material_;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (!material) material = std::make_shared<Material>();
  material_ = std::move(material);
  ownsMaterial_ = false;
}

}  // namespace airtime
