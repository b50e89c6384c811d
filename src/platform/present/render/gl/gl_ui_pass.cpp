/*
 * Draws the interface by copying a whole draw list's vertices and indices into two GL buffers,
 * then issuing one indexed draw per non-empty batch with the texture that Resources supplies.
 * Initialize must succeed before Draw, since it builds the program and records the vertex layout
 * that Draw reuses.
 */
#include "platform/present/render/gl/gl_ui_pass.h"

#include "platform/present/render/gl/gl_shaders.h"

namespace airtime::gl {

UiPass::~UiPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

bool UiPass::Initialize(Dialect dialect) {
  if (!program_.Build("ui", dialect, shaders::kUiVertex, shaders::kUiFragment)) return false;
  program_.Use();
  glUniform1i(program_.Uniform("uTexture"), 0);
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The vertex array remembers this index binding, so Draw need not repeat it; the GL_ARRAY_BUFFER
  // binding is not remembered.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalised bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  return true;
}

void UiPass::Draw(const UiDrawList& list, Resources& resources, int width, int height) {
  // Reset before the early return, so an empty list reports zero calls.
  drawCalls_ = 0;
  if (list.Empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  // Positions are in these units from the top left: at width 1280, x = 320 lands at clip x -0.5.
  glUniform2f(program_.Uniform("uScreenSize"), static_cast<float>(width), static_cast<float>(height));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, list.Vertices().size() * sizeof(UiVertex), list.Vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, list.Indices().size() * sizeof(uint32_t), list.Indices().data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const UiBatch& batch : list.Batches()) {
    if (batch.indexCount == 0) continue;
    glBindTexture(GL_TEXTURE_2D, resources.TextureFor(batch.texture.get()));
    // GL wants a byte offset: firstIndex 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batch.firstIndex * sizeof(uint32_t)));
    ++drawCalls_;
  }
  glBindVertexArray(0);
  // Depth clears obey this mask, so leaving it off would disable the next one.
  glDepthMask(GL_TRUE);
}

}  // namespace airtime::gl
