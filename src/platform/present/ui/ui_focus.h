#pragma once
// Keyboard and game-controller navigation of the UI: one focused button, drawn with a frame round
// it; arrows, the d-pad or the left stick move the focus to the nearest button that way; Return or A
// presses it; B (and Start, everywhere) act as the back key, Escape.
//
// Navigation works where a menu is in front of the player: in scenes where nothing tagged "Player"
// is active, and while the time scale is 0 (a paused or finished level). While a level is driven
// the arrows and pad steer the car and no focus is shown. Only buttons a pointer could press now
// count (shown, interactable, on top at their centre) and `Button::navigable` ones: the HUD's pause
// and revive buttons and the pedals set it to false. A touch or a mouse click hides the focus.

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/present/ui/rect.h"

namespace airtime {

class Button;
class GameObject;
class RectTransform;

class UIFocus {
 public:
  UIFocus();
  ~UIFocus() = default;

  // One frame, after the pointers were handled (UIEventSystem::BeginFrame).
  void Update();
  void Forget();  // scene switched: the focus and its frame went with the scene

  Button* Focused() const;
  // Focuses `button` (tests, or a screen that opens with a chosen button).
  void SetFocus(Button* button);

  // A modal screen in front of everything (the settings): while it is shown, focus stays inside it
  // and scene shortcuts leave the back key to it. Null clears it.
  static void SetModal(GameObject* panel);
  static GameObject* Modal();  // null unless it is set and shown

  // The button a move from `from` in direction `way` (screen pixels, y up) lands on among
  // `centres`, by distance along the way plus twice the distance across it; -1 when none lies that way.
  static int Nearest(Vector2 from, Vector2 way, const std::vector<Vector2>& centres);

 private:
  struct Candidate {
    Button* button;
    Rect rect;
  };
  std::vector<Candidate> Candidates() const;
  void Move(Vector2 way);
  void ShowFrame();
  void HideFrame();

  Ref<Button> focused_;
  Ref<GameObject> frame_;
  Vector2 lastStick_{0, 0};
};

}  // namespace airtime
