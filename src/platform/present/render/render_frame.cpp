#include "platform/present/render/render_frame.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/present/render/environment.h"
#include "platform/present/render/light.h"
#include "platform/present/render/mesh_renderer.h"
#include "platform/present/render/particle_system.h"
#include "platform/present/render/quality.h"
#include "platform/present/render/skid_marks.h"

namespace airtime {
namespace {

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Draws of one batch share mesh, textures and shading; a batch is one instanced draw call.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
  return a.mesh == b.mesh && a.texture == b.texture && a.material->normalTexture == b.material->normalTexture &&
         a.material->GetShading() == b.material->GetShading() &&
         a.material->HasHighlight() == b.material->HasHighlight() && a.underMovingShadow == b.underMovingShadow;
}

bool BatchLess(const DrawItem& a, const DrawItem& b) {
  if (a.mesh->Id() != b.mesh->Id()) return a.mesh->Id() < b.mesh->Id();
  uint64_t ta = a.texture ? a.texture->Id() : 0, tb = b.texture ? b.texture->Id() : 0;
  if (ta != tb) return ta < tb;
  const Texture* na = a.material->normalTexture.get();
  const Texture* nb = b.material->normalTexture.get();
  uint64_t ia = na ? na->Id() : 0, ib = nb ? nb->Id() : 0;
  if (ia != ib) return ia < ib;
  if (a.material->GetShading() != b.material->GetShading()) return a.material->GetShading() < b.material->GetShading();
  if (a.material->HasHighlight() != b.material->HasHighlight()) return a.material->HasHighlight();
  if (a.underMovingShadow != b.underMovingShadow) return a.underMovingShadow;
  return a.depth < b.depth;  // near to far inside a batch, so hidden pixels are rejected by depth early
}

// Groups equal draws into batches, then orders the batches by their nearest draw: the near
// surfaces fill the depth buffer first and the far ones behind them are rejected before shading.
void SortOpaque(std::vector<DrawItem>& items, std::vector<DrawItem>& scratch) {
  std::sort(items.begin(), items.end(), BatchLess);
  struct Span {
    size_t first, last;
    float depth;
  };
  std::vector<Span> spans;
  for (size_t first = 0; first < items.size();) {
    size_t last = first + 1;
    while (last < items.size() && SameBatch(items[first], items[last])) ++last;
    spans.push_back({first, last, items[first].depth});
    first = last;
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.depth < b.depth; });
  scratch.clear();
  for (const Span& s : spans) scratch.insert(scratch.end(), items.begin() + s.first, items.begin() + s.last);
  items.swap(scratch);
}

void CollectLook(const Camera& camera, FrameLook& look) {
  if (Environment* env = Environment::Current()) {
    look.sunDirection = env->SunDirection();
    look.sunColor = Scaled(env->sunColor, std::max(0.0f, env->sunIntensity));
    look.zenith = env->skyZenithColor;
    look.horizon = env->skyHorizonColor;
    look.ground = env->groundColor;
    look.ambientTop = env->skyZenithColor;
    look.ambientBottom = env->groundColor;
    look.fog = env->fogColor;
    look.fogStart = std::max(0.0f, env->fogStart);
    look.fogEnd = std::max(look.fogStart + 1.0f, env->fogEnd);
    look.cloudCover = Clamp01(env->cloudCover);
    look.exposure = std::max(0.0f, env->exposure);
    look.shadowDistance = std::max(0.0f, env->shadowDistance);
    look.sunDisc = true;
    return;
  }
  // Scenes without an Environment keep the look they had: the camera's sky, the Light's flat ambient.
  look.zenith = camera.skyTopColor;
  look.horizon = camera.skyHorizonColor;
  look.ground = camera.groundColor;
  look.fog = camera.skyHorizonColor;
  look.fogStart = 1e6f;
  look.fogEnd = 2e6f;
  look.cloudCover = 0;
  look.exposure = 1;
  look.shadowDistance = 0;
  look.sunDisc = false;
  if (Light* sun = Light::Sun()) {
    look.sunDirection = glm::normalize(sun->Direction());
    look.sunColor = Scaled(sun->color, std::max(0.0f, sun->intensity));
    look.ambientTop = look.ambientBottom = sun->ambient;
  } else {
    look.sunColor = Colors::Black;
    look.ambientTop = look.ambientBottom = Color::FromBytes(200, 200, 200);
  }
}

struct Bounds {
  Vector3 centre;
  float radius;
};

Bounds WorldBounds(const Mesh& mesh, const Matrix4& model) {
  Vector3 centre = (mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f;
  Vector3 half = (mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f;
  float scale =
      std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
  return {Vector3(model * Vector4(centre, 1)), glm::length(half) * scale};
}

// Scenery props (children of an object named "Scenery", as the course tool places them) are thinned
// to the preset's share. The choice hangs on the prop's place, so the same props stay from frame to
// frame; big landmarks (mountains) always stay.
bool SceneryKept(const MeshRenderer& renderer, const Vector3& position, float radius, float density) {
  if (density >= 1 || radius > 25) return true;
  const Transform* parent = renderer.GetTransform().Parent();
  if (!parent || parent->Owner().Name() != "Scenery") return true;
  uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(std::floor(position.x * 4))) * 73856093u ^
               static_cast<uint32_t>(static_cast<int32_t>(std::floor(position.z * 4))) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffff) / 65536.0f < density;
}

// Frames a renderer must stand still before it goes into the kept shadow map: a car waiting at a
// light should not re-draw the map, nor should it flicker in and out.
constexpr int kSettledFrames = 30;
// How far a moving thing's shadow is followed down the sun's way: as high over the ground as the
// car ever flies.
constexpr float kMovingShadowReach = 150.0f;

bool UpdateMotion(MeshRenderer& renderer, const Matrix4& model) {
  MeshRenderer::Motion& m = renderer.motion;
  if (m.lastModel == Matrix4(0)) {
    m.stillFrames = kSettledFrames;  // first seen: it was placed, not moved
  } else if (m.lastModel != model) {
    m.stillFrames = 0;
  } else if (m.stillFrames < kSettledFrames) {
    ++m.stillFrames;
  }
  m.lastModel = model;
  return m.stillFrames < kSettledFrames;
}

uint64_t HashBytes(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// A caster's part of the shadow map's key; parts are summed, so their order does not matter.
uint64_t CasterKey(const DrawItem& item) {
  uint64_t id = item.mesh->Id();
  uint64_t h = HashBytes(14695981039346656037ull, &id, sizeof id);
  return HashBytes(h, &item.model, sizeof item.model);
}

struct MovingPart {
  Matrix4 model;
  Vector3 min, max;  // the mesh's bounds in its own coordinates
  Vector3 centre;
  float radius;
  int box = -1;
};

// Moving parts that touch are one box (a car's body and wheels), in the frame of its largest part;
// the boxes nearest the camera are kept. Each part learns which kept box it belongs to.
std::vector<MovingShadow> GroupMovingParts(std::vector<MovingPart>& parts, const Vector3& camera) {
  struct Group {
    Matrix4 frame;  // rigid: the largest part's rotation and position
    Vector3 min{1e30f}, max{-1e30f};
    Vector3 centre;
    float radius;
    std::vector<size_t> members;
  };
  std::vector<size_t> order(parts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return parts[a].radius > parts[b].radius; });
  std::vector<Group> groups;
  for (size_t i : order) {
    const MovingPart& p = parts[i];
    Group* joined = nullptr;
    for (Group& g : groups)
      if (glm::length(g.centre - p.centre) < g.radius + p.radius) joined = &g;
    if (!joined) {
      Group g;
      Vector3 x = glm::normalize(Vector3(p.model[0])), y = glm::normalize(Vector3(p.model[1]));
      Vector3 z = glm::normalize(glm::cross(x, y));
      y = glm::cross(z, x);
      g.frame = Matrix4(Vector4(x, 0), Vector4(y, 0), Vector4(z, 0), p.model[3]);
      g.centre = p.centre;
      g.radius = p.radius;
      groups.push_back(g);
      joined = &groups.back();
    }
    Matrix4 toGroup = glm::inverse(joined->frame) * p.model;
    for (int c = 0; c < 8; ++c) {
      Vector3 corner{c & 1 ? p.max.x : p.min.x, c & 2 ? p.max.y : p.min.y, c & 4 ? p.max.z : p.min.z};
      Vector3 q = Vector3(toGroup * Vector4(corner, 1));
      joined->min = glm::min(joined->min, q);
      joined->max = glm::max(joined->max, q);
    }
    joined->members.push_back(i);
  }
  std::sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) {
    return glm::length(a.centre - camera) - a.radius < glm::length(b.centre - camera) - b.radius;
  });
  std::vector<MovingShadow> kept;
  for (size_t g = 0; g < groups.size() && kept.size() < static_cast<size_t>(RenderFrame::kMovingShadows); ++g) {
    const Group& group = groups[g];
    Vector3 mid = (group.min + group.max) * 0.5f;
    MovingShadow box;
    box.worldToBox = glm::translate(Matrix4(1), -mid) * glm::inverse(group.frame);
    box.halfSize = (group.max - group.min) * 0.5f;
    for (size_t member : group.members) parts[member].box = static_cast<int>(kept.size());
    kept.push_back(box);
  }
  return kept;
}

// Whether a moving box's shadow can reach a sphere: the shadow lies along the sun's way from the
// box, as far as the shadow box looks towards the sun.
bool UnderMovingShadow(const std::vector<MovingShadow>& boxes, const Bounds& b, const Vector3& sunDirection,
                       float reach) {
  for (const MovingShadow& box : boxes) {
    Vector3 start = Vector3(glm::inverse(box.worldToBox) * Vector4(0, 0, 0, 1));
    float along = std::clamp(glm::dot(b.centre - start, sunDirection), 0.0f, reach);
    if (glm::length(b.centre - (start + sunDirection * along)) < b.radius + glm::length(box.halfSize)) return true;
  }
  return false;
}

}  // namespace

Frustum::Frustum(const Matrix4& m) {
  // Gribb and Hartmann: each plane is a sum or difference of the matrix's fourth row and another.
  for (int i = 0; i < 3; ++i) {
    planes_[i * 2] = glm::row(m, 3) + glm::row(m, i);
    planes_[i * 2 + 1] = glm::row(m, 3) - glm::row(m, i);
  }
  for (Vector4& p : planes_) p /= glm::length(Vector3(p));
}

bool Frustum::Sees(const Vector3& centre, float radius) const {
  for (const Vector4& p : planes_)
    if (glm::dot(Vector3(p), centre) + p.w < -radius) return false;
  return true;
}

SunFrame SunFrameOf(const Vector3& sunDirection) {
  Vector3 f = glm::normalize(sunDirection);
  Vector3 up = std::abs(f.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
  Vector3 r = glm::normalize(glm::cross(up, f));
  return {r, glm::cross(f, r), f};
}

Matrix4 FitShadowBox(const Vector3& cameraPosition, const Vector3& cameraForward, float fieldOfViewDegrees,
                     float aspect, float distance, const Vector3& sunDirection, int mapSize, float recentreStep,
                     ShadowAnchor* anchor) {
  // The sphere around the view up to `distance`: its size does not change as the camera turns.
  float tanHalf = std::tan(std::clamp(fieldOfViewDegrees, 1.0f, 179.0f) * 0.5f * kDegToRad);
  float halfHeight = distance * tanHalf, halfWidth = halfHeight * std::max(aspect, 0.01f);
  float half = distance * 0.5f;
  Vector3 centre = cameraPosition + cameraForward * half;
  float radius = std::sqrt(half * half + halfWidth * halfWidth + halfHeight * halfHeight);
  radius = std::min(radius, distance);  // a wide view: the sphere around the camera is smaller

  const SunFrame sun = SunFrameOf(sunDirection);
  const Vector3 &r = sun.right, &u = sun.up, &f = sun.forward;
  // A centre off by up to one step on each axis is covered by a box one step larger.
  float step = std::max(0.0f, recentreStep) * radius;
  radius += step;
  float texel = 2 * radius / static_cast<float>(std::max(1, mapSize));
  Vector3 wanted{glm::dot(centre, r), glm::dot(centre, u), glm::dot(centre, f)};
  Vector3 c{std::floor(wanted.x / texel) * texel, std::floor(wanted.y / texel) * texel, wanted.z};
  if (anchor && step > 0) {
    Vector3 off = wanted - anchor->centre;
    bool keep = anchor->set && std::max({std::abs(off.x), std::abs(off.y), std::abs(off.z)}) <= step;
    if (!keep) {
      // Moved on: the new box is set ahead along the way the view went, so the next move comes
      // after about two steps of driving rather than one.
      Vector3 ahead = anchor->set ? wanted + off / std::max(glm::length(off), 1e-6f) * (step - texel) : wanted;
      anchor->centre = glm::round(ahead / texel) * texel;
      anchor->set = true;
    }
    c = anchor->centre;
  }
  float x = c.x, y = c.y, z = c.z;
  // Casters up to 150 m towards the sun still shade the box (a car high over a jump, a tall rock).
  const float towardsSun = 150.0f;
  float zNear = z - radius - towardsSun, zFar = z + radius;
  Matrix4 m(1);
  // Rows: light right, light up, light forward, mapped to clip space -1..1.
  for (int c = 0; c < 3; ++c) {
    m[c][0] = r[c] / radius;
    m[c][1] = u[c] / radius;
    m[c][2] = 2 * f[c] / (zFar - zNear);
  }
  m[3][0] = -x / radius;
  m[3][1] = -y / radius;
  m[3][2] = -(zFar + zNear) / (zFar - zNear);
  return m;
}

void CollectRenderFrame(Engine& engine, float aspect, RenderFrame& out) {
  static thread_local std::vector<DrawItem> scratch;
  out.opaque.clear();
  out.transparent.clear();
  out.shadowCasters.clear();
  out.particles.clear();
  out.skidMarks.clear();
  out.shadows = false;
  out.movingShadows.clear();
  out.shadowMapKey = 0;
  out.culled = 0;
  Camera* camera = Camera::Main();
  out.hasCamera = camera != nullptr;
  if (!camera) {
    out.clear = CameraClear::SolidColor;
    out.background = Colors::Black;
    return;
  }
  out.view = camera->ViewMatrix();
  out.projection = camera->ProjectionMatrix(aspect);
  out.cameraPosition = camera->GetTransform().Position();
  out.clear = camera->clearFlags;
  out.background = camera->backgroundColor;
  out.time = static_cast<float>(engine.Clock().realTime);
  CollectLook(*camera, out.look);

  const QualitySettings& quality = Quality::Current();
  Vector3 viewAxis = camera->GetTransform().Forward();
  const Frustum view(out.projection * out.view);
  float shadowDistance = 0.0f;
  if (quality.shadowMapSize > 0)
    shadowDistance = out.look.shadowDistance > 0 ? out.look.shadowDistance : 30.0f + quality.shadowMapSize / 32.0f;
  bool shadows = shadowDistance > 0 && out.look.sunColor.r + out.look.sunColor.g + out.look.sunColor.b > 0.01f;
  if (shadows) {
    out.shadows = true;
    // The box moves in quarter steps, so the map drawn for it is kept for many frames.
    out.shadowViewProjection = FitShadowBox(out.cameraPosition, viewAxis, camera->fieldOfView, aspect, shadowDistance,
                                            out.look.sunDirection, quality.shadowMapSize, 0.25f, &out.shadowAnchor);
  }
  const Frustum shadowBox(out.shadowViewProjection);
  static thread_local std::vector<MovingPart> movingParts;
  movingParts.clear();
  uint64_t mapKey = HashBytes(14695981039346656037ull, &out.shadowViewProjection, sizeof out.shadowViewProjection);
  mapKey = HashBytes(mapKey, &quality.shadowMapSize, sizeof quality.shadowMapSize);
  struct MovingItem {
    size_t part;
    size_t index;
  };
  static thread_local std::vector<MovingItem> movingOpaque;
  movingOpaque.clear();

  auto add = [&](const MeshRenderer& renderer, const Mesh& mesh, const Material& material, const Texture* texture,
                 Color color, const Matrix4& model, const glm::mat3& normalMatrix, Vector3 position, bool moving) {
    if (mesh.Indices().empty()) return;
    DrawItem item;
    item.mesh = &mesh;
    item.material = &material;
    item.texture = texture;
    item.color = color;
    item.model = model;
    item.normalMatrix = normalMatrix;
    item.depth = glm::dot(position - out.cameraPosition, viewAxis);
    item.castShadows = renderer.castShadows;
    item.receiveShadows = renderer.receiveShadows;
    item.moving = moving;
    Bounds b = WorldBounds(mesh, model);
    if (!SceneryKept(renderer, position, b.radius, quality.sceneryDensity)) {
      ++out.culled;
      return;
    }
    bool opaque = !material.IsTransparent() && color.a >= 0.999f;
    bool casts = shadows && item.castShadows && opaque && shadowBox.Sees(b.centre, b.radius);
    if (casts && moving) {
      movingParts.push_back({model, mesh.BoundsMin(), mesh.BoundsMax(), b.centre, b.radius});
    } else if (casts) {
      mapKey += CasterKey(item);
      out.shadowCasters.push_back(item);
    }
    float distance = glm::length(b.centre - out.cameraPosition);
    if (!view.Sees(b.centre, b.radius) || b.radius < distance * quality.smallestAngle) {
      ++out.culled;
      return;
    }
    if (opaque && casts && moving) movingOpaque.push_back({movingParts.size() - 1, out.opaque.size()});
    (opaque ? out.opaque : out.transparent).push_back(item);
  };

  for (MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
    const Transform& t = renderer->GetTransform();
    Vector3 position = t.Position();
    Matrix4 model =
        glm::translate(Matrix4(1), position) * glm::mat4_cast(t.Rotation()) * glm::scale(Matrix4(1), t.LossyScale());
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    bool moving = UpdateMotion(*renderer, model);
    if (!renderer->model) {
      const Material& m = renderer->material;
      add(*renderer, renderer->GetMesh(), m, m.MainTexture().get(), m.GetColor(), model, normalMatrix, position,
          moving);
      continue;
    }
    for (const ModelPart& part : renderer->model->Parts()) {
      const Material& m = part.material;
      const Texture* texture = m.MainTexture().get();
      Color color = m.GetColor();
      if (part.materialName == "Paint" && renderer->paintColor.a > 0) {
        Color paint = renderer->paintColor;
        color = {paint.r, paint.g, paint.b, color.a};
      }
      if (part.materialName == "Decal") {
        if (!renderer->decalTexture) continue;
        texture = renderer->decalTexture.get();
      }
      // With a model the renderer's own material is not drawn; its alpha fades the whole model (a ghost car).
      color.a *= renderer->material.GetColor().a;
      add(*renderer, *part.mesh, m, texture, color, model, normalMatrix, position, moving);
    }
  }
  for (ParticleSystem* system : engine.FindObjectsOfType<ParticleSystem>())
    if (!system->Particles().empty()) out.particles.push_back(system);
  for (SkidMarks* marks : engine.FindObjectsOfType<SkidMarks>())
    if (!marks->Segments().empty()) out.skidMarks.push_back(marks);
  out.shadowMapKey = mapKey;
  out.movingShadows = GroupMovingParts(movingParts, out.cameraPosition);
  for (const MovingItem& m : movingOpaque) out.opaque[m.index].ownMovingBox = movingParts[m.part].box;
  if (!out.movingShadows.empty()) {
    Vector3 sun = glm::normalize(out.look.sunDirection);
    for (DrawItem& item : out.opaque)
      item.underMovingShadow =
          item.receiveShadows &&
          UnderMovingShadow(out.movingShadows, WorldBounds(*item.mesh, item.model), sun, kMovingShadowReach);
  }
  SortOpaque(out.opaque, scratch);
  std::sort(out.shadowCasters.begin(), out.shadowCasters.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.mesh->Id() < b.mesh->Id(); });
  std::sort(out.transparent.begin(), out.transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

}  // namespace airtime
