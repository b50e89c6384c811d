#pragma once
// Building blocks for code-built scenes of the windowed checks and the render benchmark: shapes,
// a camera, a sun, and UI widgets placed on a canvas of 1280x720 reference units.

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/present/render/mesh.h"

namespace airtime::testing {

GameObject* AddCamera(Scene& scene, Vector3 position, Vector3 eulerDegrees, float fieldOfView = 60);
GameObject* AddSun(Scene& scene, Vector3 eulerDegrees);
GameObject* AddShape(Scene& scene, const std::string& name, MeshKind kind, Color color, Vector3 position,
                     Vector3 scale = {1, 1, 1}, Vector3 eulerDegrees = {0, 0, 0});

// A root canvas laid out for 1280x720, so positions below are in pixels of a 1280x720 screen.
GameObject* AddCanvas(Scene& scene, const std::string& name = "Canvas");
// A child element pinned at `anchor` (fractions of the parent) with its pivot there too.
GameObject* AddElement(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size);
GameObject* AddImage(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                     Color color);
// A button with a background image and a centred label child.
GameObject* AddButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                      Color color, const std::string& label);
GameObject* AddLabel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                     const std::string& text, int fontSize, Color color);

}  // namespace airtime::testing
