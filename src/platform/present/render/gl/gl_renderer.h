#pragma once
// The frame renderer for an OpenGL 3.3 core (or GLES 3 / WebGL 2) context made current by the
// caller: the 3D world, then the UI on top. The header carries no GL types, so front ends and tools
// include it freely; only the .cpp files of this folder talk to GL.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace airtime {

struct RenderFrame;
class UiDrawList;

struct RendererStats {
  int worldDrawCalls = 0;
  int uiDrawCalls = 0;
  bool shadowMapDrawn = false;  // the sun's shadow map was drawn again (not kept) this frame
  int64_t worldTriangles = 0;   // sent by the world's draws (shadow map, surfaces, sky)
};

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Builds the shaders for the current context. `es` picks the GLES 3 / WebGL 2 version line.
  // False, with the driver's message logged, when the context cannot run them.
  bool Initialize(bool es = false);
  // The context was lost (a web page's GPU reset): every GL object is dropped while GL calls do
  // nothing, and frames only clear until Initialize builds them again on the restored context.
  void ReleaseContext();

  // Clears and draws one frame into the current framebuffer of `width` x `height` pixels.
  void Draw(const RenderFrame& world, const UiDrawList& ui, int width, int height);
  // Only clears, to the given colour: the floor cost of a frame.
  void Clear(int width, int height, float r, float g, float b);
  // The framebuffer's pixels as RGB rows, top row first (call before the buffers are swapped).
  std::vector<uint8_t> ReadPixels(int width, int height) const;

  // "renderer string (version)" as the driver reports them.
  std::string Description() const;
  RendererStats Stats() const { return stats_; }

 private:
  void ChooseQuality(const RenderFrame& world);
  void WaitForLastFrame();

  struct Passes;
  std::unique_ptr<Passes> passes_;
  RendererStats stats_;
};

// Writes RGB rows (top row first) to a PNG file; false, with the reason logged, on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace airtime
