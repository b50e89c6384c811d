#pragma once
// Draws a RenderFrame: the sky, then opaque meshes in instanced batches, then transparent ones.

#include <vector>

#include "platform/present/render/gl/gl_program.h"
#include "platform/present/render/gl/gl_resources.h"
#include "platform/present/render/render_frame.h"

namespace airtime::gl {

class WorldPass {
 public:
  ~WorldPass();
  bool Initialize(Dialect dialect);
  void Draw(const RenderFrame& frame, Resources& resources);
  int LastDrawCalls() const { return drawCalls_; }

 private:
  void DrawSky(const RenderFrame& frame);
  void DrawItems(const std::vector<DrawItem>& items, Resources& resources, size_t instanceOffset);

  Program mesh_;
  Program sky_;
  GLuint skyVao_ = 0;
  GLuint instanceBuffer_ = 0;
  std::vector<float> instances_;
  int drawCalls_ = 0;
};

}  // namespace airtime::gl
