#pragma once
// A headless engine with the presentation model installed and helpers to lay out a UI screen.

#include <string>

#include "platform/present/audio/audio_listener.h"
#include "platform/present/headless/headless_present.h"
#include "platform/present/input/input_system.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/screen.h"
#include "tests/support/test_env.h"

namespace airtime::testing {

class PresentTest : public EngineTest {
 protected:
  PresentTest() { present = InstallHeadlessPresent(*engine); }
  ~PresentTest() override {
    AudioListener::SetPause(false);
    Screen::ResetSize();
  }

  InputState& In() { return present.input->State(); }

  GameObject* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
    GameObject* object = NewObject(name);
    object->AddComponent<Canvas>()->sortOrder = sortOrder;
    return object;
  }
  // An element anchored at `anchor` of its parent (pivot there too) with an Image to hit.
  GameObject* MakeImage(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* object = ActiveScene().CreateObject(name, &parent->GetTransform());
    object->AddComponent<RectTransform>()->SetAnchored(anchor, position, size);
    object->AddComponent<Image>();
    return object;
  }
  GameObject* MakeButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* object = MakeImage(name, parent, anchor, position, size);
    object->AddComponent<Button>();
    return object;
  }
  // Presses and releases finger 0 at `point` over two frames, as a player would.
  void Tap(Vector2 point) {
    In().FeedTouchDown(0, point);
    In().FeedTouchUp(0, point);
    engine->RunFrames(2);
  }

  HeadlessPresent present;
};

}  // namespace airtime::testing
