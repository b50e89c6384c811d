#pragma once
// Skid marks and particles over the opaque world: marks as dark strips on the road, particles as
// instanced camera-facing quads, blended (glows added) and not writing depth.

#include <vector>

#include "platform/present/render/gl/gl_program.h"
#include "platform/present/render/gl/gl_resources.h"
#include "platform/present/render/render_frame.h"

namespace airtime::gl {

class EffectsPass {
 public:
  ~EffectsPass();
  bool Initialize(Dialect dialect);
  // Returns the draw calls made.
  int Draw(const RenderFrame& frame, Resources& resources);

 private:
  int DrawSkidMarks(const RenderFrame& frame);
  int DrawParticles(const RenderFrame& frame);

  Program particles_;
  Program skids_;
  GLuint particleVao_ = 0, cornerBuffer_ = 0, particleBuffer_ = 0;
  GLuint skidVao_ = 0, skidBuffer_ = 0;
  std::vector<float> particleData_;
  std::vector<float> skidData_;
  // Whether the blended and the glowing particles and the skid marks have drawn yet: until then
  // each frame draws an invisible one of each, so the software renderer builds their pipelines for
  // the frame target in use while nothing happens, not at the first skid or the first finish-point
  // fireworks (a 10-15 ms stall). The target can change in the first second (quality chosen).
  bool drawn_[3] = {false, false, false};
};

}  // namespace airtime::gl
