#include "platform/present/render/render_frame.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/present/render/light.h"
#include "platform/present/render/mesh_renderer.h"

namespace airtime {
namespace {

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

uint64_t TextureKey(const Material* m) { return m->MainTexture() ? m->MainTexture()->Id() : 0; }

}  // namespace

void CollectRenderFrame(Engine& engine, float aspect, RenderFrame& out) {
  out.opaque.clear();
  out.transparent.clear();
  Camera* camera = Camera::Main();
  out.hasCamera = camera != nullptr;
  if (!camera) {
    out.clear = CameraClear::SolidColor;
    out.background = Colors::Black;
    return;
  }
  out.view = camera->ViewMatrix();
  out.projection = camera->ProjectionMatrix(aspect);
  out.cameraPosition = camera->GetTransform().Position();
  out.clear = camera->clearFlags;
  out.background = camera->backgroundColor;
  out.skyTop = camera->skyTopColor;
  out.skyHorizon = camera->skyHorizonColor;
  out.ground = camera->groundColor;

  if (Light* sun = Light::Sun()) {
    out.lightDirection = glm::normalize(sun->Direction());
    out.lightColor = Scaled(sun->color, std::max(0.0f, sun->intensity));
    out.ambient = sun->ambient;
  } else {
    out.lightColor = Colors::Black;
    out.ambient = Color::FromBytes(200, 200, 200);
  }

  Vector3 viewAxis = camera->GetTransform().Forward();
  for (MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
    const Mesh* mesh = &renderer->GetMesh();
    if (mesh->Indices().empty()) continue;
    const Transform& t = renderer->GetTransform();
    DrawItem item;
    item.mesh = mesh;
    item.material = &renderer->material;
    Vector3 position = t.Position();
    item.model =
        glm::translate(Matrix4(1), position) * glm::mat4_cast(t.Rotation()) * glm::scale(Matrix4(1), t.LossyScale());
    item.normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    item.depth = glm::dot(position - out.cameraPosition, viewAxis);
    (item.material->IsTransparent() ? out.transparent : out.opaque).push_back(item);
  }
  std::sort(out.opaque.begin(), out.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.mesh->Id() != b.mesh->Id()) return a.mesh->Id() < b.mesh->Id();
    if (TextureKey(a.material) != TextureKey(b.material)) return TextureKey(a.material) < TextureKey(b.material);
    if (a.material->GetShading() != b.material->GetShading())
      return a.material->GetShading() < b.material->GetShading();
    return a.depth < b.depth;  // near to far inside a batch, so hidden pixels are rejected by depth early
  });
  std::sort(out.transparent.begin(), out.transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

}  // namespace airtime
