#pragma once
// Draws a UiDrawList over the frame: alpha-blended, no depth, one draw call per texture batch.

#include "platform/present/render/gl/gl_program.h"
#include "platform/present/render/gl/gl_resources.h"
#include "platform/present/render/ui_draw_list.h"

namespace airtime::gl {

class UiPass {
 public:
  ~UiPass();
  bool Initialize(Dialect dialect);
  void Draw(const UiDrawList& list, Resources& resources, int width, int height);
  int LastDrawCalls() const { return drawCalls_; }

 private:
  Program program_;
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  int drawCalls_ = 0;
};

}  // namespace airtime::gl
