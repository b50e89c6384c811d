/*
 * Keeps a screen marker on the finish point to reach next. LateUpdate fetches level, target,
 * camera, canvas and vehicle afresh, hides the marker if one is missing, and otherwise hands the
 * projected point to Place, which works in pixels only. The distance is measured from the vehicle,
 * not from the camera.
 */
#include "gameplay/hud/hud_finish_marker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gameplay/hud/hud_sources.h"
#include "gameplay/quon_game_controller.h"
#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/game_object.h"
#include "platform/present/render/camera.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/screen.h"
#include "platform/present/ui/text.h"
#include "platform/scene/reflection.h"

namespace airtime {
namespace {

// The UI font has the plain Latin letters only, so the arrows are letters and signs.
const char* const kDown = "V";
const char* const kLeft = "<";
const char* const kRight = ">";
const char* const kUp = "^";

// Starts at the object itself and climbs through its parents, passing over nested canvases until
// it meets a root one; null when there is none.
Canvas* RootCanvas(const GameObject& object) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (Canvas* canvas = t->Owner().GetComponent<Canvas>(); canvas && canvas->IsRoot()) return canvas;
  return nullptr;
}

}  // namespace

void HudFinishMarker::Describe(TypeBuilder<HudFinishMarker>& t) {
  t.Field("marker", &HudFinishMarker::marker);
  t.Field("arrow", &HudFinishMarker::arrow);
  t.Field("distance", &HudFinishMarker::distance);
  t.Field("edgeMargin", &HudFinishMarker::edgeMargin);
  t.Field("height", &HudFinishMarker::height);
  t.Field("hideWithin", &HudFinishMarker::hideWithin);
}

HudFinishMarker::Placement HudFinishMarker::Place(Vector3 screen, Vector2 size, float margin) {
  Placement p;
  // The projection counts y from the top, the result from the bottom: on a screen 1080 high, 200
  // becomes 880.
  Vector2 point{screen.x, size.y - screen.y};
  const Vector2 centre = size * 0.5f;
  if (screen.z <= 0) {
    // Behind the camera the projection comes out mirrored; the point is "down there, behind".
    point = centre - (point - centre);
    // A y below the lower edge forces a downward direction, while the x mirrored back still picks
    // the side.
    point.y = -1;
  }
  const Vector2 low{margin, margin}, high{size.x - margin, size.y - margin};
  p.onScreen = screen.z > 0 && point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
  if (p.onScreen) {
    p.position = point;
    p.arrow = kDown;
    return p;
  }
  // Off screen: along the line from the centre towards the point, stopped at the margin.
  Vector2 d = point - centre;
  // A direction of almost no length points at no edge, so straight down is taken.
  if (std::abs(d.x) < 1e-3f && std::abs(d.y) < 1e-3f) d = {0, -1};
  float sx = d.x != 0 ? (high.x - centre.x) / std::abs(d.x) : 1e9f;
  float sy = d.y != 0 ? (high.y - centre.y) / std::abs(d.y) : 1e9f;
  // The smaller factor belongs to the edge met first. On a 1920 x 1080 screen with margin 90, a
  // point at (2880, 540) gives d = (1920, 0), sx = 870 / 1920 and sy = 1e9, so the marker stops at
  // x = 1830 with the right arrow.
  float s = std::min(sx, sy);
  p.position = centre + d * s;
  if (sx < sy)
    p.arrow = d.x < 0 ? kLeft : kRight;
  else
    p.arrow = d.y < 0 ? kDown : kUp;
  return p;
}

void HudFinishMarker::LateUpdate() {
  RectTransform* rect = marker.Get();
  if (!rect) return;
  Quon_GameController* level = hud::RunningLevel(*this);
  GameObject* target = level ? hud::NextFinishPoint(*level) : nullptr;
  Camera* camera = Camera::Main();
  Canvas* canvas = RootCanvas(rect->GetGameObject());
  GameObject& shown = rect->GetGameObject();
  VehicleController* car = hud::DrivenVehicle();
  if (!target || !camera || !canvas || !car) {
    if (shown.ActiveSelf()) shown.SetActive(false);
    return;
  }
  const Vector3 aim = target->GetTransform().Position() + Vector3{0, height, 0};
  const Vector2 size{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  const float scale = canvas->ScaleFactor();
  // Canvas units become pixels here and the position is turned back below: at scale 2 a margin of
  // 90 is 180 pixels, and a result of (1200, 600) is anchored at (600, 300).
  Placement p = Place(camera->WorldToScreenPoint(aim, size.x, size.y), size, edgeMargin * scale);
  const float metres = glm::length(aim - car->GetGameObject().GetTransform().Position());
  // A near point that is off screen keeps its marker, since the arrow is still needed.
  const bool wanted = !(p.onScreen && metres < hideWithin);
  if (shown.ActiveSelf() != wanted) shown.SetActive(wanted);
  if (!wanted) return;
  rect->anchoredPosition = p.position / scale;
  hud::SetText(arrow.Get(), p.arrow);
  hud::SetText(distance.Get(), std::to_string(static_cast<int>(std::lround(metres))) + " m");
}

}  // namespace airtime
