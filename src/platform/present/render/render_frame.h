#pragma once
// What one frame of the 3D world looks like, gathered from the scene's cameras, environment, lights
// and mesh renderers into plain data. A GPU renderer (desktop GL, WebGL) draws a RenderFrame and
// never touches components itself.

#include <glm/mat3x3.hpp>
#include <vector>

#include "platform/present/render/camera.h"
#include "platform/present/render/material.h"
#include "platform/present/render/mesh.h"

namespace airtime {

class Engine;
class ParticleSystem;
class SkidMarks;

struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  const Texture* texture = nullptr;  // the main texture drawn (a decal surface's comes from its renderer)
  Color color = Colors::White;       // the base colour drawn (a repainted surface's comes from its renderer)
  Matrix4 model{1};
  glm::mat3 normalMatrix{1};
  float depth = 0;  // distance along the view axis: opaque batches near to far, transparent far to near
  bool castShadows = true;
  bool receiveShadows = true;
  // Moved in the last frames: kept out of the shadow map, shaded by its moving box instead.
  bool moving = false;
  int ownMovingBox = -1;  // the moving box this surface is part of (it does not shade itself), or -1
  // A moving box's shadow may fall on it: drawn by the shader that tests the boxes, which costs
  // the software renderer too much to run on every surface.
  bool underMovingShadow = false;
};

// A box round things that moved lately (the car and its wheels). Their shadow is worked out per
// pixel against the box each frame, so the shadow map holds only what stands still and is kept.
struct MovingShadow {
  Matrix4 worldToBox{1};  // rigid: box coordinates are metres, the box is -halfSize..halfSize
  Vector3 halfSize{0, 0, 0};
};

// The look of the place being drawn, from its Environment (or, without one, the camera's sky
// colours and the scene's Light). Colours as authored (sRGB); the renderer linearises them.
struct FrameLook {
  Vector3 sunDirection{0, -1, 0};   // the way the light travels
  Color sunColor = Colors::Black;   // colour times intensity; black when nothing lights the scene
  Color zenith, horizon, ground;    // the sky's colours
  Color ambientTop, ambientBottom;  // the hemisphere light from above and from below
  Color fog;
  float fogStart = 1e6f, fogEnd = 2e6f;
  float cloudCover = 0;
  float exposure = 1;
  float shadowDistance = 0;  // metres; 0: the quality preset's
  bool sunDisc = false;      // a sun in the sky (an Environment's)
};

// Where a kept shadow box sits: its centre in the sun's frame (right, up, forward), in metres.
struct ShadowAnchor {
  Vector3 centre{0, 0, 0};
  bool set = false;
};

struct RenderFrame {
  bool hasCamera = false;
  Matrix4 view{1};
  Matrix4 projection{1};
  Vector3 cameraPosition{0, 0, 0};
  CameraClear clear = CameraClear::SolidColor;
  Color background = Colors::Black;
  FrameLook look;
  float time = 0;                     // seconds, for drifting clouds
  std::vector<DrawItem> opaque;       // batches of equal mesh and material, batches near to far
  std::vector<DrawItem> transparent;  // far to near
  // The sun's shadow: casters inside its box and the box's projection; none when off.
  bool shadows = false;
  Matrix4 shadowViewProjection{1};
  std::vector<DrawItem> shadowCasters;
  // Changes whenever the shadow map's picture would: the box, and each caster standing still in it
  // (the moving ones are left out). A renderer keeps its map while this stays the same.
  uint64_t shadowMapKey = 0;
  ShadowAnchor shadowAnchor;  // carried from frame to frame by whoever keeps this RenderFrame
  static constexpr int kMovingShadows = 2;
  std::vector<MovingShadow> movingShadows;  // the nearest ones, at most kMovingShadows
  int culled = 0;                           // renderers outside the view, for the benchmarks
  // Effects drawn after the opaque world.
  std::vector<const ParticleSystem*> particles;
  std::vector<const SkidMarks*> skidMarks;
};

// Gathers the main camera's view of the engine's scenes for a viewport of the given aspect ratio,
// culled to the view, with the shadow box sized by the quality preset in force. Without a camera
// the frame only clears to black.
void CollectRenderFrame(Engine& engine, float aspect, RenderFrame& out);

// The sun's shadow box for a camera: a square around the part of the view within `distance`
// metres, its centre snapped to whole shadow-map texels so edges do not shimmer as the camera moves.
// With an `anchor` and a `recentreStep` (a share of the box) the box is that much larger and stays
// at the anchor until the view's centre is a step away from it, so a kept shadow map stays valid
// while the camera drives on; the anchor then moves.
Matrix4 FitShadowBox(const Vector3& cameraPosition, const Vector3& cameraForward, float fieldOfViewDegrees,
                     float aspect, float distance, const Vector3& sunDirection, int mapSize, float recentreStep = 0,
                     ShadowAnchor* anchor = nullptr);

// Right and up across the sun's way (`forward`, normalised): the frame the shadow map is drawn in.
struct SunFrame {
  Vector3 right, up, forward;
};
SunFrame SunFrameOf(const Vector3& sunDirection);

// The six planes of a view-projection's frustum (GL clip space), for culling bounding spheres.
class Frustum {
 public:
  explicit Frustum(const Matrix4& m);
  // True when the sphere is at least partly inside.
  bool Sees(const Vector3& centre, float radius) const;

 private:
  Vector4 planes_[6];
};

}  // namespace airtime
