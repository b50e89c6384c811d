#pragma once
// Draws a RenderFrame: the sun's shadow map, then the sky, opaque meshes in instanced batches, skid
// marks, particles and transparent meshes into the frame target bound by the caller.

#include <array>
#include <memory>
#include <vector>

#include "platform/present/render/gl/gl_effects_pass.h"
#include "platform/present/render/gl/gl_program.h"
#include "platform/present/render/gl/gl_resources.h"
#include "platform/present/render/quality.h"
#include "platform/present/render/render_frame.h"

namespace airtime::gl {

// What a frame with a sky is cleared to: the sky's colour where its dome ends, below the horizon.
Color BelowTheSky(const FrameLook& look);

class WorldPass {
 public:
  ~WorldPass();
  bool Initialize(Dialect dialect);
  // Uploads the frame's instances and draws the shadow map; leaves the framebuffer unbound.
  void Prepare(const RenderFrame& frame, Resources& resources, const QualitySettings& quality);
  // Draws into the bound framebuffer (depth cleared by the caller).
  void Draw(const RenderFrame& frame, Resources& resources, const QualitySettings& quality);
  int LastDrawCalls() const { return drawCalls_; }
  // Triangles sent in the last frame's world (shadow map, surfaces, sky; not the effects).
  int64_t LastTriangles() const { return triangles_; }
  bool ShadowMapDrawn() const { return shadowMapDrawn_; }

 private:
  // The world shader compiled for one kind of surface (see the fragment shader's variants).
  struct Variant {
    Program program;
    int64_t lookSetForFrame = -1;
  };
  Variant* VariantFor(bool lit, bool normalMapped, bool highlight, int shadowTaps, int movingBoxes, bool vertexLight);
  void DrawSky(const RenderFrame& frame, const QualitySettings& quality);
  bool BuildPlaceSky(bool cloudsAtVertices);
  const Program* PlainSky();
  void DrawItems(const RenderFrame& frame, const std::vector<DrawItem>& items, Resources& resources,
                 size_t instanceOffset, const QualitySettings& quality);
  void DrawShadowMap(const RenderFrame& frame, Resources& resources, int size);
  void SetLookUniforms(const Program& program, const RenderFrame& frame);
  void SetMovingShadowUniforms(const Program& program, const RenderFrame& frame);

  Dialect dialect_ = Dialect::Desktop33;
  std::array<std::unique_ptr<Variant>, 192> variants_;
  bool variantFailed_ = false;
  int64_t frameNumber_ = 0;
  Program shadow_;
  std::unique_ptr<Program> sky_;  // the camera's gradient, built on first use
  bool plainSkyFailed_ = false;
  std::unique_ptr<Program> place_;  // an Environment's sky, built for where its clouds are read
  bool placeCloudsAtVertices_ = false;
  EffectsPass effects_;
  GLuint skyVao_ = 0, skyVertices_ = 0, skyIndices_ = 0;
  GLsizei skyIndexCount_ = 0;
  GLuint instanceBuffer_ = 0;
  GLuint shadowFramebuffer_ = 0, shadowTexture_ = 0;
  GLuint cloudTexture_ = 0;
  int shadowSize_ = 0;
  bool shadowsDrawn_ = false;  // the map holds this frame's picture (drawn now or kept)
  // What the map was last drawn for (RenderFrame::shadowMapKey); 0 when it holds nothing.
  uint64_t shadowMapKey_ = 0;
  bool shadowMapDrawn_ = false;
  std::vector<float> instances_;
  int drawCalls_ = 0;
  int64_t triangles_ = 0;
  int64_t flushedAt_ = 0;  // triangles_ at the last flush
};

}  // namespace airtime::gl
