#include "platform/present/ui/ui_event_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/present/input/input.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/ui_raycast.h"

namespace airtime {

void UIEventSystem::BeginFrame() {
  const InputState& input = Input::State();
  // Headless, nothing drawn and no device fed yet: there is no pointer to follow and no key to
  // move the focus, and a focus frame nobody sees need not be kept.
  const Engine* engine = Engine::CurrentOrNull();
  if (!input.EverFed() && engine && !engine->Presents()) return;
  for (const Touch& touch : input.Touches()) {
    auto press =
        std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == touch.fingerId; });
    switch (touch.phase) {
      case TouchPhase::Began:
        if (press != presses_.end()) ReleasePress(static_cast<size_t>(press - presses_.begin()));
        if (Button* button = UIButtonAt(touch.position)) {
          button->pressed_ = true;
          presses_.push_back({touch.fingerId, button});
        }
        break;
      case TouchPhase::Ended:
        if (press != presses_.end()) {
          Ref<Button> pressed = press->button;
          ReleasePress(static_cast<size_t>(press - presses_.begin()));
          // The same button must be under the finger when it lifts.
          if (Button* button = pressed.Get(); button && UIButtonAt(touch.position) == button) {
            ++clicks_;
            button->Press();
          }
        }
        break;
      case TouchPhase::Canceled:
        if (press != presses_.end()) ReleasePress(static_cast<size_t>(press - presses_.begin()));
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        break;
    }
  }

  // Hover follows the mouse only where there is one; touch screens have no highlight.
  Button* hovered = nullptr;
  if (input.MousePresent()) hovered = UIButtonAt(input.MousePosition());
  if (highlighted_.Get() != hovered) {
    if (Button* old = highlighted_.Get()) old->highlighted_ = false;
    highlighted_ = hovered;
    if (hovered) hovered->highlighted_ = true;
  }
  focus_.Update();
}

void UIEventSystem::ReleasePress(size_t index) {
  Ref<Button> button = presses_[index].button;
  presses_.erase(presses_.begin() + static_cast<long>(index));
  bool stillHeld = std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) { return p.button == button; });
  if (Button* b = button.Get(); b && !stillHeld) b->pressed_ = false;
}

void UIEventSystem::OnSceneSwitched(Scene&) {
  presses_.clear();
  highlighted_.Reset();
  focus_.Forget();
}

}  // namespace airtime
