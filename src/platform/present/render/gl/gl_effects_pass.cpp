/*
 * Draws skid marks and particles as translucent geometry, rebuilt on the CPU and uploaded whole
 * each time they are drawn. Initialize must succeed first: it builds both programs and records the
 * vertex layouts that the draw methods fill. Draw sets the shared depth and blend state, and each
 * helper gathers its data, uploads it and returns its number of draw calls. The drawn_ flags
 * record which of the three runs has had real data; until then a run draws an invisible speck, so
 * its pipeline is built before the first real effect needs it.
 */
#include "platform/present/render/gl/gl_effects_pass.h"

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/present/render/gl/gl_shaders.h"
#include "platform/present/render/particle_system.h"
#include "platform/present/render/skid_marks.h"

namespace airtime::gl {
namespace {

constexpr int kParticleFloats = 11;                    // centre, size, colour, spin angle, shape, ground height
constexpr int kSkidFloats = 5;                         // position, strength, place across the strip
constexpr int kBlended = 0, kGlowing = 1, kSkids = 2;  // the runs, as drawn_ counts them

// The world point halfway into the depth range at the centre of the view.
Vector3 WarmUpPoint(const RenderFrame& frame) {
  glm::vec4 p = glm::inverse(frame.projection * frame.view) * glm::vec4(0, 0, 0.5f, 1);
  // The inverse gives a homogeneous point; dividing by w turns it into a world position.
  return Vector3(p) / p.w;
}

}  // namespace

EffectsPass::~EffectsPass() {
  // An id is still zero if Initialize stopped early or never ran. Deleting the others needs their
  // GL context to be current.
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
  if (skidVao_) glDeleteVertexArrays(1, &skidVao_);
  GLuint buffers[] = {cornerBuffer_, particleBuffer_, skidBuffer_};
  for (GLuint b : buffers)
    if (b) glDeleteBuffers(1, &b);
}

bool EffectsPass::Initialize(Dialect dialect) {
  if (!particles_.Build("particles", dialect, shaders::kParticleVertex, shaders::kParticleFragment)) return false;
  if (!skids_.Build("skid marks", dialect, shaders::kSkidVertex, shaders::kSkidFragment)) return false;
  glGenVertexArrays(1, &particleVao_);
  // The vertex array records the attribute setup below, along with the buffer bound at each
  // glVertexAttribPointer call, so each buffer must be bound before its pointers are set.
  glBindVertexArray(particleVao_);
  glGenBuffers(1, &cornerBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  // Two triangles that make a square from -1 to 1, shared by all particles.
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &particleBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  const GLsizei stride = kParticleFloats * sizeof(float);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(8 * sizeof(float)));
  // Divisor 1 moves these attributes on once per particle, while attribute 0 steps through the six
  // corners.
  for (GLuint loc = 1; loc <= 3; ++loc) glVertexAttribDivisor(loc, 1);
  glGenVertexArrays(1, &skidVao_);
  glBindVertexArray(skidVao_);
  glGenBuffers(1, &skidBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, skidBuffer_);
  const GLsizei skidStride = kSkidFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, skidStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, skidStride, reinterpret_cast<const void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

int EffectsPass::Draw(const RenderFrame& frame, Resources&) {
  // The specks do not set drawn_, so even an empty frame goes on drawing until all three runs have
  // had real data.
  const bool warmedUp = drawn_[kBlended] && drawn_[kGlowing] && drawn_[kSkids];
  if (frame.particles.empty() && frame.skidMarks.empty() && warmedUp) return 0;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Effects are hidden by solid geometry but write no depth, so overlapping translucent ones do
  // not cut each other out.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  int calls = DrawSkidMarks(frame) + DrawParticles(frame);
  // glClear obeys the depth mask too, so leaving it off would stop a later depth clear from
  // working.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return calls;
}

int EffectsPass::DrawSkidMarks(const RenderFrame& frame) {
  if (frame.skidMarks.empty() && drawn_[kSkids]) return 0;
  skidData_.clear();
  // All marks go out in one draw with one colour uniform, so the first entry's colour serves them
  // all. Transparent black is for the warm-up speck alone.
  Color color = frame.skidMarks.empty() ? Color{0, 0, 0, 0} : frame.skidMarks.front()->color;
  for (const SkidMarks* marks : frame.skidMarks) {
    const auto& segments = marks->Segments();
    size_t n = segments.size();
    for (size_t k = 0; k < n; ++k) {
      // Walks the ring from FirstSegment and wraps at its end, so k counts up from the oldest
      // segment. With n = 200 and k = 5, age is 5 / 20 = 0.25; from k = 20 on it is 1.
      const SkidSegment& s = segments[(marks->FirstSegment() + k) % n];
      // The oldest tenth fades out, so the ring's reuse is not seen.
      float age = n < 10 ? 1.0f : std::min(1.0f, static_cast<float>(k) / (static_cast<float>(n) * 0.1f));
      float a = s.strengthA * age, b = s.strengthB * age;
      // Two triangles, a0 b0 b1 and a0 b1 a1, fill the segment's quad. The weight and across
      // arrays follow the same vertex order, so the three must change together.
      const Vector3* p[6] = {&s.a0, &s.b0, &s.b1, &s.a0, &s.b1, &s.a1};
      const float w[6] = {a, b, b, a, b, a};
      const float across[6] = {0, 0, 1, 0, 1, 1};
      for (int i = 0; i < 6; ++i) skidData_.insert(skidData_.end(), {p[i]->x, p[i]->y, p[i]->z, w[i], across[i]});
    }
  }
  if (!skidData_.empty()) {
    drawn_[kSkids] = true;
  } else if (!drawn_[kSkids]) {
    // A speck with no weight in the middle of the view: rasterised, so the pipeline is built, but unseen.
    const Vector3 p = WarmUpPoint(frame), right = glm::row(frame.view, 0), up = glm::row(frame.view, 1);
    for (const Vector3& v : {p, p + right * 0.01f, p + up * 0.01f})
      skidData_.insert(skidData_.end(), {v.x, v.y, v.z, 0, 0.5f});
  }
  // Reached with no data when the listed marks hold no segments and the warm-up is already over.
  if (skidData_.empty()) return 0;
  skids_.Use();
  Matrix4 viewProjection = frame.projection * frame.view;
  glUniformMatrix4fv(skids_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform4f(skids_.Uniform("uColor"), color.r, color.g, color.b, color.a);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Pulls the marks slightly towards the viewer in depth, so they do not flicker against the
  // surface they lie on.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -2.0f);
  glBindVertexArray(skidVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skidBuffer_);
  glBufferData(GL_ARRAY_BUFFER, skidData_.size() * sizeof(float), skidData_.data(), GL_STREAM_DRAW);
  // Each segment adds 6 vertices of 5 floats, so 10 segments make 300 floats and 60 vertices.
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(skidData_.size() / kSkidFloats));
  glDisable(GL_POLYGON_OFFSET_FILL);
  return 1;
}

int EffectsPass::DrawParticles(const RenderFrame& frame) {
  if (frame.particles.empty() && drawn_[kBlended] && drawn_[kGlowing]) return 0;
  // Blended ones first, glows after: two runs of the same buffer.
  particleData_.clear();
  size_t blended = 0;
  // The pass number is also the drawn_ index: 0 is kBlended and 1 is kGlowing.
  for (int pass = 0; pass < 2; ++pass) {
    const size_t before = particleData_.size();
    for (const ParticleSystem* system : frame.particles)
      for (const Particle& p : system->Particles()) {
        if (p.additive != (pass == 1)) continue;
        Color c = p.ColorNow();
        // The order must match the attribute pointers: floats 0 to 3 are centre and size, 4 to 7
        // colour, 8 to 10 angle, shape and ground.
        particleData_.insert(particleData_.end(), {p.position.x, p.position.y, p.position.z, p.SizeNow(), c.r, c.g, c.b,
                                                   c.a, p.angle, static_cast<float>(p.shape), p.ground});
      }
    if (particleData_.size() != before)
      drawn_[pass] = true;
    else if (!drawn_[pass]) {  // a transparent speck in the middle of the view
      const Vector3 p = WarmUpPoint(frame);
      particleData_.insert(particleData_.end(), {p.x, p.y, p.z, 0.01f, 0, 0, 0, 0, 0, 0, 0});
    }
    // The first run's length in particles, speck included, is where the glowing run starts.
    if (pass == 0) blended = particleData_.size() / kParticleFloats;
  }
  size_t total = particleData_.size() / kParticleFloats;
  if (total == 0) return 0;
  particles_.Use();
  Matrix4 viewProjection = frame.projection * frame.view;
  glUniformMatrix4fv(particles_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  // The view matrix's first two rows are the camera's right and up in the world.
  Vector3 right = glm::row(frame.view, 0), up = glm::row(frame.view, 1);
  glUniform3fv(particles_.Uniform("uCameraRight"), 1, glm::value_ptr(right));
  glUniform3fv(particles_.Uniform("uCameraUp"), 1, glm::value_ptr(up));
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  glBufferData(GL_ARRAY_BUFFER, particleData_.size() * sizeof(float), particleData_.data(), GL_STREAM_DRAW);
  int calls = 0;
  // Draws a slice of the instance buffer by moving the attribute pointers to its first particle,
  // as this draw call has no first-instance argument. The stride is 44 bytes, so first = 100 puts
  // the centres at byte 4400 and the colours at 4416. particleVao_ and particleBuffer_ must still
  // be bound here.
  auto run = [&](size_t first, size_t count) {
    if (count == 0) return;
    const GLsizei stride = kParticleFloats * sizeof(float);
    const size_t base = first * stride;
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + 4 * sizeof(float)));
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + 8 * sizeof(float)));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(count));
    ++calls;
  };
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  run(0, blended);
  // Glows add their light to what is already there, so their order among themselves does not
  // matter.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  run(blended, total - blended);
  return calls;
}

}  // namespace airtime::gl
