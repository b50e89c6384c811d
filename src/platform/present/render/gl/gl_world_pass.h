#pragma once
// Draws a RenderFrame: the sun's shadow map, then the sky, opaque meshes in instanced batches, skid
// marks, particles and transparent meshes into the frame target bound by the caller.

#include <vector>

#include "platform/present/render/gl/gl_effects_pass.h"
#include "platform/present/render/gl/gl_program.h"
#include "platform/present/render/gl/gl_resources.h"
#include "platform/present/render/quality.h"
#include "platform/present/render/render_frame.h"

namespace airtime::gl {

class WorldPass {
 public:
  ~WorldPass();
  bool Initialize(Dialect dialect);
  // Uploads the frame's instances and draws the shadow map; leaves the framebuffer unbound.
  void Prepare(const RenderFrame& frame, Resources& resources, const QualitySettings& quality);
  // Draws into the bound framebuffer (depth cleared by the caller).
  void Draw(const RenderFrame& frame, Resources& resources, const QualitySettings& quality);
  int LastDrawCalls() const { return drawCalls_; }

 private:
  void DrawSky(const RenderFrame& frame);
  void DrawItems(const std::vector<DrawItem>& items, Resources& resources, size_t instanceOffset);
  void DrawShadowMap(const RenderFrame& frame, Resources& resources, int size);
  void SetLookUniforms(const RenderFrame& frame, const QualitySettings& quality);

  Program mesh_;
  Program shadow_;
  Program sky_;
  EffectsPass effects_;
  GLuint skyVao_ = 0;
  GLuint instanceBuffer_ = 0;
  GLuint shadowFramebuffer_ = 0, shadowTexture_ = 0;
  GLuint cloudTexture_ = 0;
  int shadowSize_ = 0;
  bool shadowsDrawn_ = false;
  std::vector<float> instances_;
  int drawCalls_ = 0;
};

}  // namespace airtime::gl
