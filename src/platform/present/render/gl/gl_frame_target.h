#pragma once
// Where the world is drawn before it reaches the window: straight into the window when nothing is
// to be done to the image, else an offscreen frame (multisampled, or lower resolution, or kept for
// edge smoothing) put on the window afterwards.

#include <array>
#include <memory>

#include "platform/core/math.h"
#include "platform/present/render/gl/gl_program.h"
#include "platform/present/render/quality.h"

namespace airtime::gl {

class FrameTarget {
 public:
  ~FrameTarget();
  bool Initialize(Dialect dialect);
  // Binds the world's framebuffer for a window of `width` x `height` pixels, sets the viewport and
  // clears colour and depth.
  void Begin(int width, int height, const QualitySettings& quality, Color clear);
  // Puts the world's image on the window; leaves the window's framebuffer bound, viewport whole.
  void Finish(int width, int height);

 private:
  void Release();
  bool Allocate(int width, int height, int samples);

  // The program that puts the frame on the window with this smoothing; null if it does not build.
  const Program* PostProgram(EdgeSmoothing smoothing);

  Dialect dialect_ = Dialect::Desktop33;
  std::array<std::unique_ptr<Program>, 3> post_;  // by EdgeSmoothing: copy, edge blend, fxaa
  std::array<bool, 3> postFailed_{};
  GLuint vao_ = 0;
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;        // single-sampled, colour a texture
  GLuint msFramebuffer_ = 0, msColour_ = 0, msDepth_ = 0;  // multisampled renderbuffers
  int width_ = 0, height_ = 0, samples_ = 0;
  bool direct_ = true;
  EdgeSmoothing smoothing_ = EdgeSmoothing::None;
};

}  // namespace airtime::gl
