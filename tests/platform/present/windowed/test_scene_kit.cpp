/*
 * Each builder creates a named object in the scene, attaches the components that give it its role,
 * sets its placement and returns it so that a test can adjust it further. The 3D builders work on
 * the scene directly and create root objects. The UI builders take a parent object instead and
 * stack on each other: a button starts as an image, and an image starts as a plain element. A
 * canvas therefore has to be created before the widgets that go under it.
 */
#include "tests/platform/present/windowed/test_scene_kit.h"

#include "platform/present/render/camera.h"
#include "platform/present/render/light.h"
#include "platform/present/render/mesh_renderer.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/text.h"

namespace airtime::testing {

GameObject* AddCamera(Scene& scene, Vector3 position, Vector3 eulerDegrees, float fieldOfView) {
  GameObject* object = scene.CreateObject("Main Camera");
  object->SetTag("MainCamera");
  object->AddComponent<Camera>()->fieldOfView = fieldOfView;
  object->GetTransform().SetPosition(position);
  object->GetTransform().SetEulerAngles(eulerDegrees);
  return object;
}

// The sun takes a rotation but no position, and its Light keeps the component's default settings.
GameObject* AddSun(Scene& scene, Vector3 eulerDegrees) {
  GameObject* object = scene.CreateObject("Sun");
  object->AddComponent<Light>();
  object->GetTransform().SetEulerAngles(eulerDegrees);
  return object;
}

GameObject* AddShape(Scene& scene, const std::string& name, MeshKind kind, Color color, Vector3 position, Vector3 scale,
                     Vector3 eulerDegrees) {
  GameObject* object = scene.CreateObject(name);
  object->AddComponent<MeshRenderer>(kind, color);
  object->GetTransform().SetPosition(position);
  object->GetTransform().SetLocalScale(scale);
  object->GetTransform().SetEulerAngles(eulerDegrees);
  return object;
}

GameObject* AddCanvas(Scene& scene, const std::string& name) {
  GameObject* object = scene.CreateObject(name);
  Canvas* canvas = object->AddComponent<Canvas>();
  // Sizes scale with the window: at 640x360 a panel of 300x100 units covers 150x50 pixels.
  canvas->referenceResolution = {1280, 720};
  return object;
}

GameObject* AddElement(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
  // The new object joins the parent's scene, so the parent must already belong to one.
  GameObject* object = parent.GetScene()->CreateObject(name, &parent.GetTransform());
  // Offsets run from the anchor with y upwards: anchor {1, 0} with position {-20, 20} sits 20
  // units in from the bottom-right corner.
  object->AddComponent<RectTransform>()->SetAnchored(anchor, position, size);
  return object;
}

GameObject* AddImage(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                     Color color) {
  GameObject* object = AddElement(parent, name, anchor, position, size);
  object->AddComponent<Image>()->color = color;
  return object;
}

GameObject* AddButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                      Color color, const std::string& label) {
  GameObject* object = AddImage(parent, name, anchor, position, size, color);
  // Without a transition the background keeps the given colour, which pixel probes rely on.
  object->AddComponent<Button>()->transition = ButtonTransition::None;
  GameObject* text = parent.GetScene()->CreateObject("Label", &object->GetTransform());
  Text* t = text->AddComponent<Text>();
  t->text = label;
  t->color = Colors::Black;
  // The font is half the button's height, with the fraction dropped: 90 gives 45, and 25 gives 12.
  t->fontSize = static_cast<int>(size.y * 0.5f);
  return object;
}

GameObject* AddLabel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                     const std::string& text, int fontSize, Color color) {
  GameObject* object = AddElement(parent, name, anchor, position, size);
  Text* t = object->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  return object;
}

}  // namespace airtime::testing
