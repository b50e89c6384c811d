/*
 * Chooses which mesh a renderer draws and lists the fields that scenes can set.
 */
#include "platform/present/render/mesh_renderer.h"

#include "platform/scene/reflection.h"

namespace airtime {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh);
  t.Field("material", &MeshRenderer::material);
  t.Field("model", &MeshRenderer::model);
  t.Field("castShadows", &MeshRenderer::castShadows);
  t.Field("receiveShadows", &MeshRenderer::receiveShadows);
  t.Field("paintColor", &MeshRenderer::paintColor);
  t.Field("decalTexture", &MeshRenderer::decalTexture);
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> custom) {
  custom_ = std::move(custom);
  mesh = MeshKind::Custom;
}

const Mesh& MeshRenderer::GetMesh() const {
  // Custom with no mesh set falls through to the empty built-in. A reference to a custom mesh
  // lasts while this renderer or another owner holds it.
  if (mesh == MeshKind::Custom && custom_) return *custom_;
  return *Mesh::Builtin(mesh);
}

}  // namespace airtime
