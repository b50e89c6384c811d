/*
 * Decides for each frame whether the world goes straight into framebuffer 0 or into an offscreen
 * colour and depth pair that is put on the window afterwards. Begin makes that choice and leaves
 * it in the direct flag, the smoothing mode and the stored size; Finish acts on those fields, so
 * the two calls belong together, with the world drawn between them and the same window size given
 * to both. A multisampled frame is resolved by a blit, and a post program draws the image when it
 * must be scaled or smoothed. A program or framebuffer that cannot be made turns the frame direct.
 */
#include "platform/present/render/gl/gl_frame_target.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/present/render/gl/gl_shaders.h"

namespace airtime::gl {

FrameTarget::~FrameTarget() {
  Release();
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool FrameTarget::Initialize(Dialect dialect) {
  dialect_ = dialect;
  // Stays empty: the post draw reads no vertex attributes, but a core profile context refuses to
  // draw without a vertex array bound.
  glGenVertexArrays(1, &vao_);
  return true;
}

// Built the first time a preset needs it: each program costs the software renderer about a
// megabyte, and the medium preset draws straight to the window with none of them.
const Program* FrameTarget::PostProgram(EdgeSmoothing smoothing) {
  const int index = static_cast<int>(smoothing);
  if (post_[index]) return post_[index].get();
  // A failed build is remembered, so later frames return here without compiling and logging again.
  if (postFailed_[index]) return nullptr;
  static const char* const kNames[] = {"copy", "edge blend", "fxaa"};
  static const char* const kDefines[] = {"", "#define SMOOTH_EDGES\n", "#define FXAA\n"};
  // The define goes before the body, and Build puts its version header before both, as GLSL wants
  // #version first.
  std::string fragment = std::string(kDefines[index]) + shaders::kPostFragment;
  auto program = std::make_unique<Program>();
  if (!program->Build(kNames[index], dialect_, shaders::kPostVertex, fragment.c_str())) {
    postFailed_[index] = true;  // logged once; the world is drawn straight to the window instead
    return nullptr;
  }
  // glUniform1i writes to the program in use, so Use comes first. The sampler keeps unit 0 from
  // then on, matching the GL_TEXTURE0 that Finish binds to.
  program->Use();
  glUniform1i(program->Uniform("uImage"), 0);
  post_[index] = std::move(program);
  return post_[index].get();
}

void FrameTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (msFramebuffer_) glDeleteFramebuffers(1, &msFramebuffer_);
  if (msColour_) glDeleteRenderbuffers(1, &msColour_);
  if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
  // Zeroed names make a second Release delete nothing, and a zero size never matches the at least
  // 1x1 frame Begin asks for, so the next offscreen frame allocates again.
  framebuffer_ = colour_ = depth_ = msFramebuffer_ = msColour_ = msDepth_ = 0;
  width_ = height_ = samples_ = 0;
}

bool FrameTarget::Allocate(int width, int height, int samples) {
  Release();
  glGenTextures(1, &colour_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps; with only level 0 present the texture would be
  // incomplete and could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // The single-sampled pair above is made even for a multisampled frame, because a frame smaller
  // than the window is resolved into its texture before being stretched.
  if (ok && samples > 0) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(samples, static_cast<int>(most));
    glGenRenderbuffers(1, &msColour_);
    glBindRenderbuffer(GL_RENDERBUFFER, msColour_);
    // Colour and depth take the same sample count, without which the framebuffer is incomplete,
    // and the colour format equals the texture's, so the resolve blit can copy between them.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &msDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &msFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    Log::Error("Renderer: the offscreen frame is not supported here; drawing straight to the window");
    Release();
    return false;
  }
  width_ = width, height_ = height, samples_ = samples;
  return true;
}

void FrameTarget::Begin(int width, int height, const QualitySettings& quality, Color clear) {
  float scale = std::clamp(quality.renderScale, 0.25f, 1.0f);
  // A 1280x720 window at scale 0.75 gives a 960x540 frame. The floor of 1 keeps a zero-sized
  // window from asking for empty storage.
  int w = std::max(1, static_cast<int>(std::lround(width * scale)));
  int h = std::max(1, static_cast<int>(std::lround(height * scale)));
  // Multisampling already smooths the edges, so it switches the post smoothing off and leaves the
  // plain copy program.
  smoothing_ = quality.msaaSamples == 0 ? quality.smoothing : EdgeSmoothing::None;
  direct_ = smoothing_ == EdgeSmoothing::None && quality.msaaSamples == 0 && w == width && h == height;
  // Built here, before anything is drawn, because Finish dereferences the program without a check.
  if (!direct_ && !PostProgram(smoothing_)) direct_ = true;
  if (!direct_ && (w != width_ || h != height_ || quality.msaaSamples != samples_))
    if (!Allocate(w, h, quality.msaaSamples)) direct_ = true;
  if (direct_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? msFramebuffer_ : framebuffer_);
    glViewport(0, 0, width_, height_);
  }
  // glClear obeys the depth mask: with writes left off by an earlier pass, the old depth would
  // survive the clear.
  glDepthMask(GL_TRUE);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void FrameTarget::Finish(int width, int height) {
  if (direct_) {
    glViewport(0, 0, width, height);
    return;
  }
  if (samples_ > 0) {
    // A multisample blit cannot scale. A frame of window size resolves straight to the window and
    // is done; a 960x540 one resolves into the texture, which is then stretched over 1280x720.
    GLuint target = width_ == width && height_ == height ? 0 : framebuffer_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (target == 0) {
      glViewport(0, 0, width, height);
      return;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // State left by the world's passes must not reject, blend or cull the triangle that covers the
  // window.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  const Program& post = *PostProgram(smoothing_);  // built in Begin, else the frame went direct
  post.Use();
  // The step between texels of the offscreen image, not of the window: 1/960 by 1/540 for a
  // 960x540 frame.
  glUniform2f(post.Uniform("uTexel"), 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace airtime::gl
