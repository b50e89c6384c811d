#pragma once
// The rate popup on screen: a dimmed screen with a panel, a title, a message and three buttons
// (rate, later, never), built from UI widgets on a canvas above everything else. Headless the same
// widgets exist (tests and input scripts can press them), and the popup dismisses itself as
// "Later" after a short real-time delay so unattended runs never wait on it.
// Made by RatePopup::Show; game code talks to RatePopup only.

#include <functional>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace airtime {

class Button;

class RatePopupDialog final : public Component {
 public:
  static constexpr int kSortOrder = 1000;  // above every screen of the game

  explicit RatePopupDialog(std::function<void()> onClosed) : onClosed_(std::move(onClosed)) {}
  const char* TypeName() const override { return "RatePopupDialog"; }

  // Runs the closed callback once and removes the popup.
  void Close();
  bool Closed() const { return closed_; }
  // The three buttons, for input scripts and tests: 0 rate, 1 later, 2 never.
  Button* ChoiceButton(int index) const;

 protected:
  void Awake() override;

 private:
  void Build();
  Routine DismissLater();

  std::function<void()> onClosed_;
  Ref<Button> buttons_[3];
  bool closed_ = false;
};

}  // namespace airtime
