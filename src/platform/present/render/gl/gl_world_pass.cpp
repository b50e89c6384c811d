#include "platform/present/render/gl/gl_world_pass.h"

#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/present/render/gl/gl_shaders.h"

namespace airtime::gl {
namespace {

void Append(std::vector<float>& out, const DrawItem& item) {
  const float* m = glm::value_ptr(item.model);
  out.insert(out.end(), m, m + 16);
  const float* n = glm::value_ptr(item.normalMatrix);
  out.insert(out.end(), n, n + 9);
  Color c = item.material->GetColor();
  out.insert(out.end(), {c.r, c.g, c.b, c.a});
  Vector2 offset = item.material->MainTextureOffset(), scale = item.material->MainTextureScale();
  // Scrolling offsets grow without bound; a tiled texture looks the same a whole tile further on,
  // and keeping the offset small keeps texture coordinates precise.
  const Texture* texture = item.material->MainTexture().get();
  if (!texture || texture->Wrap() == TextureWrap::Repeat) offset -= glm::floor(offset);
  out.insert(out.end(), {offset.x, offset.y, scale.x, scale.y});
}

bool SameBatch(const DrawItem& a, const DrawItem& b) {
  return a.mesh == b.mesh && a.material->MainTexture() == b.material->MainTexture() &&
         a.material->GetShading() == b.material->GetShading();
}

}  // namespace

WorldPass::~WorldPass() {
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool WorldPass::Initialize(Dialect dialect) {
  if (!mesh_.Build("world", dialect, shaders::kWorldVertex, shaders::kWorldFragment)) return false;
  if (!sky_.Build("sky", dialect, shaders::kSkyVertex, shaders::kSkyFragment)) return false;
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &instanceBuffer_);
  mesh_.Use();
  glUniform1i(mesh_.Uniform("uTexture"), 0);
  return true;
}

void WorldPass::Draw(const RenderFrame& frame, Resources& resources) {
  drawCalls_ = 0;
  if (!frame.hasCamera) return;
  instances_.clear();
  instances_.reserve((frame.opaque.size() + frame.transparent.size()) * kInstanceFloats);
  for (const DrawItem& item : frame.opaque) Append(instances_, item);
  for (const DrawItem& item : frame.transparent) Append(instances_, item);
  if (instances_.empty()) {
    if (frame.clear == CameraClear::Sky) DrawSky(frame);
    return;
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, instances_.size() * sizeof(float), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, instances_.size() * sizeof(float), instances_.data());

  mesh_.Use();
  Matrix4 viewProjection = frame.projection * frame.view;
  glUniformMatrix4fv(mesh_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3f(mesh_.Uniform("uLightDirection"), frame.lightDirection.x, frame.lightDirection.y, frame.lightDirection.z);
  glUniform3f(mesh_.Uniform("uLightColor"), frame.lightColor.r, frame.lightColor.g, frame.lightColor.b);
  glUniform3f(mesh_.Uniform("uAmbient"), frame.ambient.r, frame.ambient.g, frame.ambient.b);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the world is left-handed: front faces run clockwise on screen
  glDisable(GL_BLEND);
  DrawItems(frame.opaque, resources, 0);
  // The sky after the opaque surfaces: it fills only the pixels they left at the far plane.
  if (frame.clear == CameraClear::Sky) DrawSky(frame);

  if (!frame.transparent.empty()) {
    mesh_.Use();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(frame.transparent, resources, frame.opaque.size());  // stored after the opaque ones
    glDepthMask(GL_TRUE);
  }
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

void WorldPass::DrawItems(const std::vector<DrawItem>& items, Resources& resources, size_t instanceOffset) {
  GLint litLocation = mesh_.Uniform("uLit");
  size_t first = 0;
  while (first < items.size()) {
    size_t last = first + 1;
    // Transparent surfaces keep their far-to-near order, so only neighbours batch.
    while (last < items.size() && SameBatch(items[first], items[last])) ++last;
    const DrawItem& head = items[first];
    const GpuMesh& gpu = resources.MeshFor(*head.mesh, instanceBuffer_);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    BindInstanceAttributes((instanceOffset + first) * kInstanceFloats * sizeof(float));
    glBindTexture(GL_TEXTURE_2D, resources.TextureFor(head.material->MainTexture().get()));
    glUniform1f(litLocation, head.material->GetShading() == Shading::Lit ? 1.0f : 0.0f);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(last - first));
    ++drawCalls_;
    first = last;
  }
}

void WorldPass::DrawSky(const RenderFrame& frame) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  sky_.Use();
  Matrix4 rotationOnly = Matrix4(glm::mat3(frame.view));
  Matrix4 inverse = glm::inverse(frame.projection * rotationOnly);
  glUniformMatrix4fv(sky_.Uniform("uInverseRotationProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3f(sky_.Uniform("uTop"), frame.skyTop.r, frame.skyTop.g, frame.skyTop.b);
  glUniform3f(sky_.Uniform("uHorizon"), frame.skyHorizon.r, frame.skyHorizon.g, frame.skyHorizon.b);
  glUniform3f(sky_.Uniform("uGround"), frame.ground.r, frame.ground.g, frame.ground.b);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

}  // namespace airtime::gl
