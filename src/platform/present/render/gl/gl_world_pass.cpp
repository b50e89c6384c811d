#include "platform/present/render/gl/gl_world_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/present/render/gl/gl_shaders.h"

namespace airtime::gl {
namespace {

// Scene colours are authored as seen on screen; lighting adds light linearly. The shaders encode
// with gamma 2, so decoding squares.
float Linear(float c) { return c <= 0 ? 0 : c * c; }
Vector3 LinearRgb(Color c) { return {Linear(c.r), Linear(c.g), Linear(c.b)}; }

void Append(std::vector<float>& out, const DrawItem& item) {
  const float* m = glm::value_ptr(item.model);
  out.insert(out.end(), m, m + 16);
  const float* n = glm::value_ptr(item.normalMatrix);
  out.insert(out.end(), n, n + 9);
  const Material& material = *item.material;
  Vector3 c = LinearRgb(item.color);
  out.insert(out.end(), {c.x, c.y, c.z, item.color.a});
  Vector2 offset = material.MainTextureOffset(), scale = material.MainTextureScale();
  // Scrolling offsets grow without bound; a tiled texture looks the same a whole tile further on,
  // and keeping the offset small keeps texture coordinates precise.
  if (!item.texture || item.texture->Wrap() == TextureWrap::Repeat) offset -= glm::floor(offset);
  out.insert(out.end(), {offset.x, offset.y, scale.x, scale.y});
  Vector3 e = LinearRgb(material.emission);
  out.insert(out.end(), {e.x, e.y, e.z, material.smoothness});
  out.insert(out.end(), {item.receiveShadows ? 1.0f : 0.0f, item.ownMovingBox == 0 ? 1.0f : 0.0f,
                         item.ownMovingBox == 1 ? 1.0f : 0.0f, 0});
}

bool SameBatch(const DrawItem& a, const DrawItem& b) {
  return a.mesh == b.mesh && a.texture == b.texture && a.material->normalTexture == b.material->normalTexture &&
         a.material->GetShading() == b.material->GetShading() &&
         a.material->HasHighlight() == b.material->HasHighlight();
}

// A tiling value-noise image for the clouds: a few octaves of smoothed random lattices.
GLuint MakeCloudTexture() {
  constexpr int kSize = 128;
  std::vector<uint8_t> pixels(kSize * kSize);
  // Its own generator: the game's shared random sequence must not depend on drawing.
  uint32_t state = 20261224u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<float> sum(kSize * kSize, 0.0f);
  float weight = 0.5f, total = 0;
  for (int cells = 4; cells <= 32; cells *= 2) {
    std::vector<float> lattice(cells * cells);
    for (float& v : lattice) v = next();
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        float fx = static_cast<float>(x) * cells / kSize, fy = static_cast<float>(y) * cells / kSize;
        int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        float tx = fx - x0, ty = fy - y0;
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        auto at = [&](int i, int j) { return lattice[(j % cells) * cells + (i % cells)]; };
        float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
        float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
        sum[y * kSize + x] += weight * (top + (bottom - top) * ty);
      }
    total += weight;
    weight *= 0.5f;
  }
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<uint8_t>(std::clamp(sum[i] / total, 0.0f, 1.0f) * 255);
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The nearest mip level, filtered: half the reads of blending two, for soft noise that looks the same.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  return id;
}

// The dome's rings follow latitude t * |t| * 90 degrees for t in -1 .. 1 over 40 rings (fine near
// the horizon, where the sky changes fastest); it stops at ring 12, 14.4 degrees below the horizon,
// where the sky is its flat ground colour (BelowTheSky): the frame is cleared to that, and the
// software renderer does not rasterise the sky again behind all the ground below the horizon.
constexpr int kDomeRings = 40, kDomeFirstRing = 12;
float DomeLatitude(int ring) {
  float t = static_cast<float>(ring) / kDomeRings * 2 - 1;
  return t * std::abs(t) * 3.14159265358979f * 0.5f;
}

void MakeSkyDome(std::vector<float>& vertices, std::vector<uint32_t>& indices) {
  constexpr int kSegments = 64;
  constexpr float kPi = 3.14159265358979f;
  for (int r = kDomeFirstRing; r <= kDomeRings; ++r) {
    float latitude = DomeLatitude(r);
    for (int s = 0; s <= kSegments; ++s) {
      float longitude = static_cast<float>(s) / kSegments * 2 * kPi;
      vertices.insert(vertices.end(), {std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                                       std::cos(latitude) * std::sin(longitude)});
    }
  }
  for (int r = 0; r < kDomeRings - kDomeFirstRing; ++r)
    for (int s = 0; s < kSegments; ++s) {
      uint32_t a = r * (kSegments + 1) + s, b = a + kSegments + 1;
      indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

// Maps world points onto a moving box's outline seen from the sun: x and y in units of the
// outline's half-size (inside when both are within 1), z the metres down the sun's way from the
// box's middle. The outline is bounded by a rectangle along the box's length (its z axis).
Matrix4 OutlineSeenFromTheSun(const MovingShadow& box, const Vector3& sunDirection) {
  const SunFrame sun = SunFrameOf(sunDirection);
  const Vector3 &r = sun.right, &u = sun.up, &f = sun.forward;
  glm::mat3 toBox(box.worldToBox);
  Vector2 g[3];  // the box's half-axes as the sun sees them
  for (int i = 0; i < 3; ++i) {
    Vector3 axis = glm::row(toBox, i) * box.halfSize[i];
    g[i] = {glm::dot(axis, r), glm::dot(axis, u)};
  }
  Vector2 along = glm::length(g[2]) > 1e-3f ? glm::normalize(g[2]) : Vector2{1, 0};
  Vector2 across{-along.y, along.x};
  float halfAlong = 0, halfAcross = 0;
  for (const Vector2& h : g) halfAlong += std::abs(glm::dot(h, along)), halfAcross += std::abs(glm::dot(h, across));
  Vector3 centre = Vector3(glm::inverse(box.worldToBox) * Vector4(0, 0, 0, 1));
  Vector3 x = (r * across.x + u * across.y) / std::max(halfAcross, 1e-3f);
  Vector3 y = (r * along.x + u * along.y) / std::max(halfAlong, 1e-3f);
  Matrix4 m(1);
  for (int c = 0; c < 3; ++c) m[c][0] = x[c], m[c][1] = y[c], m[c][2] = f[c];
  m[3][0] = -glm::dot(x, centre);
  m[3][1] = -glm::dot(y, centre);
  m[3][2] = -glm::dot(f, centre);
  return m;
}

}  // namespace

Color BelowTheSky(const FrameLook& look) {
  // The sky shader's colour at the dome's lowest ring: the ground, and for a place's sky its haze
  // band (1 / (1 + 14 |y|), squared) of fog.
  float y = std::abs(std::sin(DomeLatitude(kDomeFirstRing)));
  float band = look.sunDisc ? 1.0f / (1.0f + y * 14.0f) : 0.0f;
  float k = band * band;
  const Color &g = look.ground, &f = look.fog;
  return {g.r + (f.r - g.r) * k, g.g + (f.g - g.g) * k, g.b + (f.b - g.b) * k, 1};
}

WorldPass::~WorldPass() {
  if (skyVertices_) glDeleteBuffers(1, &skyVertices_);
  if (skyIndices_) glDeleteBuffers(1, &skyIndices_);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  if (cloudTexture_) glDeleteTextures(1, &cloudTexture_);
}

WorldPass::Variant* WorldPass::VariantFor(bool lit, bool normalMapped, bool highlight, int shadowTaps, int movingBoxes,
                                          bool vertexLight) {
  int tapIndex = shadowTaps >= 9 ? 3 : shadowTaps >= 4 ? 2 : shadowTaps >= 1 ? 1 : 0;
  movingBoxes = std::clamp(movingBoxes, 0, RenderFrame::kMovingShadows);
  if (!lit) normalMapped = highlight = vertexLight = false, tapIndex = movingBoxes = 0;
  if (vertexLight) normalMapped = highlight = false;
  int key = (vertexLight ? 96 : 0) +
            (movingBoxes << 5 | (highlight ? 16 : 0) | (lit ? 8 : 0) | (normalMapped ? 4 : 0) | tapIndex);
  std::unique_ptr<Variant>& slot = variants_[key];
  if (slot) return slot.get();
  if (variantFailed_) return nullptr;
  static const int kTaps[] = {0, 1, 4, 9};
  std::string defines = std::string(lit ? "#define LIT\n" : "") + (normalMapped ? "#define NORMAL_MAP\n" : "") +
                        (highlight ? "#define HIGHLIGHT\n" : "") + (vertexLight ? "#define VERTEX_LIGHT\n" : "") +
                        (movingBoxes > 0 ? "#define MOVING_SHADOWS " + std::to_string(movingBoxes) + "\n" : "") +
                        "#define SHADOW_TAPS " + std::to_string(kTaps[tapIndex]) + "\n";
  std::string vertex = defines + shaders::kWorldVertex, fragment = defines + shaders::kWorldFragment;
  auto variant = std::make_unique<Variant>();
  if (!variant->program.Build("world", dialect_, vertex.c_str(), fragment.c_str())) {
    variantFailed_ = true;  // logged once; the surfaces of this kind are not drawn
    return nullptr;
  }
  variant->program.Use();
  glUniform1i(variant->program.Uniform("uTexture"), 0);
  glUniform1i(variant->program.Uniform("uNormalMap"), 1);
  glUniform1i(variant->program.Uniform("uShadowMap"), 2);
  slot = std::move(variant);
  return slot.get();
}

bool WorldPass::Initialize(Dialect dialect) {
  dialect_ = dialect;
  // The kinds a course draws with the preset in force now, so the first frames do not stall on
  // compiling; others (lit without shadows, normal maps) on first use: each program costs the
  // software renderer about a megabyte.
  const QualitySettings& quality = Quality::Current();
  int taps = quality.shadowTaps;
  bool vertex = quality.vertexLight;
  if (!VariantFor(true, false, false, taps, 1, vertex) || !VariantFor(true, false, !vertex, taps, 1, vertex) ||
      !VariantFor(false, false, false, 0, 0, false))
    return false;
  if (!shadow_.Build("shadow", dialect, shaders::kShadowVertex, shaders::kShadowFragment)) return false;
  if (!BuildPlaceSky(quality.vertexLight)) return false;
  if (!effects_.Initialize(dialect)) return false;
  glGenVertexArrays(1, &skyVao_);
  glBindVertexArray(skyVao_);
  std::vector<float> dome;
  std::vector<uint32_t> domeIndices;
  MakeSkyDome(dome, domeIndices);
  glGenBuffers(1, &skyVertices_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVertices_);
  glBufferData(GL_ARRAY_BUFFER, dome.size() * sizeof(float), dome.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  glGenBuffers(1, &skyIndices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIndices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, domeIndices.size() * sizeof(uint32_t), domeIndices.data(), GL_STATIC_DRAW);
  skyIndexCount_ = static_cast<GLsizei>(domeIndices.size());
  glBindVertexArray(0);
  glGenBuffers(1, &instanceBuffer_);
  cloudTexture_ = MakeCloudTexture();
  return true;
}

bool WorldPass::BuildPlaceSky(bool cloudsAtVertices) {
  std::string defines = std::string("#define PLACE\n") + (cloudsAtVertices ? "#define CLOUDS_AT_VERTICES\n" : "");
  defines += shaders::kSkyClouds;
  std::string vertex = defines + shaders::kSkyVertex, fragment = defines + shaders::kSkyFragment;
  auto place = std::make_unique<Program>();
  if (!place->Build("sky of a place", dialect_, vertex.c_str(), fragment.c_str())) return false;
  place->Use();
  glUniform1i(place->Uniform("uClouds"), 0);
  place_ = std::move(place);
  placeCloudsAtVertices_ = cloudsAtVertices;
  return true;
}

// Built on first use: courses and menus have an Environment and draw its sky instead.
const Program* WorldPass::PlainSky() {
  if (!sky_ && !plainSkyFailed_) {
    auto sky = std::make_unique<Program>();
    if (sky->Build("sky", dialect_, shaders::kSkyVertex, shaders::kSkyFragment))
      sky_ = std::move(sky);
    else
      plainSkyFailed_ = true;  // logged once; the camera's clear colour shows instead
  }
  return sky_.get();
}

void WorldPass::Prepare(const RenderFrame& frame, Resources& resources, const QualitySettings& quality) {
  drawCalls_ = 0;
  triangles_ = 0;
  flushedAt_ = 0;
  shadowsDrawn_ = false;
  shadowMapDrawn_ = false;
  ++frameNumber_;
  if (!frame.hasCamera) return;
  instances_.clear();
  instances_.reserve((frame.opaque.size() + frame.transparent.size() + frame.shadowCasters.size()) * kInstanceFloats);
  for (const DrawItem& item : frame.opaque) Append(instances_, item);
  for (const DrawItem& item : frame.transparent) Append(instances_, item);
  for (const DrawItem& item : frame.shadowCasters) Append(instances_, item);
  if (!instances_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, instances_.size() * sizeof(float), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, instances_.size() * sizeof(float), instances_.data());
  }
  // Drawing the map each frame would make the software renderer finish it before the frame can
  // use it, every frame; it is drawn only when what it shows changed (the box moved on, a caster
  // settled or went), and things that move are shaded by their boxes instead.
  if (!frame.shadows || quality.shadowMapSize <= 0) {
    shadowMapKey_ = 0;
    return;
  }
  shadowMapDrawn_ = quality.shadowMapSize != shadowSize_ || frame.shadowMapKey != shadowMapKey_ || shadowMapKey_ == 0;
  if (shadowMapDrawn_) DrawShadowMap(frame, resources, quality.shadowMapSize);
  shadowMapKey_ = frame.shadowMapKey;
  shadowsDrawn_ = true;
}

void WorldPass::DrawShadowMap(const RenderFrame& frame, Resources& resources, int size) {
  if (size != shadowSize_) {
    if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // 16 bits resolve millimetres across the shadow box's depth, and take half the memory of 24
    // (which the software renderer keeps in 32): 2 MB at 1024 texels.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!shadowFramebuffer_) glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowSize_ = size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, size, size);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // Both sides: thin decks and planes cast too; the offset keeps lit faces from shading themselves.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  shadow_.Use();
  glUniformMatrix4fv(shadow_.Uniform("uShadowViewProjection"), 1, GL_FALSE, glm::value_ptr(frame.shadowViewProjection));
  const auto& casters = frame.shadowCasters;
  size_t base = frame.opaque.size() + frame.transparent.size();
  for (size_t first = 0; first < casters.size();) {
    size_t last = first + 1;
    while (last < casters.size() && casters[last].mesh == casters[first].mesh) ++last;
    const GpuMesh& gpu = resources.MeshFor(*casters[first].mesh, instanceBuffer_);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    BindInstanceAttributes((base + first) * kInstanceFloats * sizeof(float));
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(last - first));
    ++drawCalls_;
    triangles_ += static_cast<int64_t>(gpu.indexCount / 3) * static_cast<int64_t>(last - first);
    first = last;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowsDrawn_ = true;
}

void WorldPass::SetLookUniforms(const Program& program, const RenderFrame& frame) {
  const FrameLook& look = frame.look;
  Matrix4 viewProjection = frame.projection * frame.view;
  glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(program.Uniform("uShadowViewProjection"), 1, GL_FALSE, glm::value_ptr(frame.shadowViewProjection));
  // About a texel and a half of the shadow box: the box spans 2 / |first row| metres.
  float boxMetres = 2.0f / std::max(1e-6f, glm::length(Vector3(glm::row(frame.shadowViewProjection, 0))));
  float texelMetres = shadowsDrawn_ ? boxMetres / static_cast<float>(shadowSize_) : 0.0f;
  glUniform1f(program.Uniform("uShadowNormalOffset"), texelMetres * 1.5f);
  glUniform1f(program.Uniform("uShadowTexel"), shadowsDrawn_ ? 1.0f / static_cast<float>(shadowSize_) : 0.0f);
  glUniform3fv(program.Uniform("uSunDirection"), 1, glm::value_ptr(look.sunDirection));
  Vector3 sun = LinearRgb(look.sunColor);  // intensities above 1 stay above 1 in linear light
  glUniform3f(program.Uniform("uSunColor"), sun.x, sun.y, sun.z);
  // An Environment's sky lights the shaded sides at half its strength and a third of its hue (a
  // deep blue sky turns yellow decks green in their shadows otherwise); a bare Light's ambient is
  // used as set.
  Vector3 top = LinearRgb(look.ambientTop), bottom = LinearRgb(look.ambientBottom);
  if (look.sunDisc) {
    auto soften = [](Vector3 c, float strength) {
      float grey = glm::dot(c, Vector3{0.3f, 0.5f, 0.2f});
      return glm::mix(Vector3{grey}, c, 0.35f) * strength;
    };
    top = soften(top, 0.6f);
    bottom = soften(bottom, 0.45f);
  }
  glUniform3fv(program.Uniform("uAmbientTop"), 1, glm::value_ptr(top));
  glUniform3fv(program.Uniform("uAmbientBottom"), 1, glm::value_ptr(bottom));
  glUniform3f(program.Uniform("uFogColor"), look.fog.r, look.fog.g, look.fog.b);
  glUniform2f(program.Uniform("uFog"), look.fogStart, 1.0f / (look.fogEnd - look.fogStart));
  glUniform3fv(program.Uniform("uCameraPosition"), 1, glm::value_ptr(frame.cameraPosition));
  glUniform1f(program.Uniform("uExposure"), look.exposure);
  SetMovingShadowUniforms(program, frame);
}

void WorldPass::SetMovingShadowUniforms(const Program& program, const RenderFrame& frame) {
  GLint outline = program.Uniform("uWorldToOutline");
  if (outline < 0) return;  // a variant without moving shadows
  std::array<Matrix4, RenderFrame::kMovingShadows> matrices;
  for (int i = 0; i < RenderFrame::kMovingShadows; ++i) {
    // An unused box: every point far outside its outline.
    matrices[i] = i < static_cast<int>(frame.movingShadows.size())
                      ? OutlineSeenFromTheSun(frame.movingShadows[i], frame.look.sunDirection)
                      : glm::translate(Matrix4(1), Vector3{1e5f, 0, 0});
  }
  glUniformMatrix4fv(outline, RenderFrame::kMovingShadows, GL_FALSE, glm::value_ptr(matrices[0]));
  glUniform1f(program.Uniform("uBoxSoftness"), 0.15f);
}

void WorldPass::Draw(const RenderFrame& frame, Resources& resources, const QualitySettings& quality) {
  if (!frame.hasCamera) return;
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, shadowsDrawn_ ? shadowTexture_ : 0);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the world is left-handed: front faces run clockwise on screen
  glDisable(GL_BLEND);
  DrawItems(frame, frame.opaque, resources, 0, quality);
  // The sky after the opaque surfaces: it fills only the pixels they left at the far plane.
  if (frame.clear == CameraClear::Sky) DrawSky(frame, quality);

  drawCalls_ += effects_.Draw(frame, resources);

  if (!frame.transparent.empty()) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(frame, frame.transparent, resources, frame.opaque.size(), quality);  // stored after the opaque ones
    glDepthMask(GL_TRUE);
  }
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
}

void WorldPass::DrawItems(const RenderFrame& frame, const std::vector<DrawItem>& items, Resources& resources,
                          size_t instanceOffset, const QualitySettings& quality) {
  const int taps = shadowsDrawn_ ? quality.shadowTaps : 0;
  // Every shadowed surface takes at least one box (an unused one lies far off): one program for
  // surfaces near and far from the car instead of two, a megabyte or more less in the software
  // renderer, for a box test that surfaces outside the outline pass at once.
  const int movingBoxes = shadowsDrawn_ ? std::max(1, static_cast<int>(frame.movingShadows.size())) : 0;
  Variant* current = nullptr;
  size_t first = 0;
  while (first < items.size()) {
    size_t last = first + 1;
    // Transparent surfaces keep their far-to-near order, so only neighbours batch.
    while (last < items.size() && SameBatch(items[first], items[last])) ++last;
    const DrawItem& head = items[first];
    const Texture* normalMap = head.material->normalTexture.get();
    Variant* variant = VariantFor(head.material->GetShading() == Shading::Lit, normalMap != nullptr,
                                  head.material->HasHighlight(), taps, movingBoxes, quality.vertexLight);
    if (!variant) {
      first = last;
      continue;
    }
    if (variant != current) {
      variant->program.Use();
      if (variant->lookSetForFrame != frameNumber_) {
        SetLookUniforms(variant->program, frame);
        variant->lookSetForFrame = frameNumber_;
      }
      current = variant;
    }
    const GpuMesh& gpu = resources.MeshFor(*head.mesh, instanceBuffer_);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    BindInstanceAttributes((instanceOffset + first) * kInstanceFloats * sizeof(float));
    glBindTexture(GL_TEXTURE_2D, resources.TextureFor(head.texture));
    if (normalMap && !quality.vertexLight) {
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, resources.TextureFor(normalMap));
      glActiveTexture(GL_TEXTURE0);
    }
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(last - first));
    ++drawCalls_;
    triangles_ += static_cast<int64_t>(gpu.indexCount / 3) * static_cast<int64_t>(last - first);
    // The software renderer's drawing threads start on what was flushed while this thread sets up
    // the rest; each part costs a hand-over, so parts are thousands of triangles. The first is half
    // as big: the drawing threads, idle since the last frame's swap, start sooner.
    const int64_t part = flushedAt_ == 0 ? quality.flushTriangles / 2 : quality.flushTriangles;
    if (quality.flushTriangles > 0 && triangles_ - flushedAt_ > part) {
      glFlush();
      flushedAt_ = triangles_;
    }
    first = last;
  }
}

void WorldPass::DrawSky(const RenderFrame& frame, const QualitySettings& quality) {
  // A preset chosen since (auto) may read the clouds elsewhere; the old sky stays if this fails.
  if (frame.look.sunDisc && quality.vertexLight != placeCloudsAtVertices_) BuildPlaceSky(quality.vertexLight);
  const FrameLook& look = frame.look;
  const Program* skyProgram = look.sunDisc ? place_.get() : PlainSky();
  if (!skyProgram) return;
  const Program& sky = *skyProgram;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  sky.Use();
  Matrix4 rotationProjection = frame.projection * Matrix4(glm::mat3(frame.view));
  glUniformMatrix4fv(sky.Uniform("uRotationProjection"), 1, GL_FALSE, glm::value_ptr(rotationProjection));
  glUniform3f(sky.Uniform("uTop"), look.zenith.r, look.zenith.g, look.zenith.b);
  glUniform3f(sky.Uniform("uHorizon"), look.horizon.r, look.horizon.g, look.horizon.b);
  glUniform3f(sky.Uniform("uGround"), look.ground.r, look.ground.g, look.ground.b);
  glUniform3f(sky.Uniform("uFogColor"), look.fog.r, look.fog.g, look.fog.b);
  glUniform3fv(sky.Uniform("uSunDirection"), 1, glm::value_ptr(look.sunDirection));
  glUniform3f(sky.Uniform("uSunColor"), std::min(1.0f, look.sunColor.r), std::min(1.0f, look.sunColor.g),
              std::min(1.0f, look.sunColor.b));
  glUniform1f(sky.Uniform("uCloudCover"), look.cloudCover);
  glUniform1f(sky.Uniform("uTime"), std::fmod(frame.time, 10000.0f));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cloudTexture_);
  glBindVertexArray(skyVao_);
  glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_INT, nullptr);
  ++drawCalls_;
  triangles_ += skyIndexCount_ / 3;
  glDepthMask(GL_TRUE);
}

}  // namespace airtime::gl
