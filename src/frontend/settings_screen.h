#pragma once
// The settings screen, the same in the main menu and the pause menu: music and effects volume,
// quality, fullscreen and window size, steering mode, and the controls of the device in use. The
// component builds its widgets under its own object (which fills its canvas) at Awake, hidden;
// the scene's settings button binds Show. Back (the back key, B, or its Back button) closes it.
// Every change is stored at once (settings.h).

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class Button;
class GameObject;
class Text;

class SettingsScreen final : public Component {
 public:
  static void Describe(TypeBuilder<SettingsScreen>& t);
  const char* TypeName() const override { return "SettingsScreen"; }

  void Show();
  void Hide();
  bool IsShown() const;

  // The rows, by label as shown ("Music volume"...): the value shown, and a step left (-1) or right (+1).
  std::string Value(const std::string& row) const;
  void Step(const std::string& row, int direction);
  // The button that steps a row (tests and the input script click these).
  Button* StepButton(const std::string& row, int direction) const;

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Row {
    std::string label;
    std::function<std::string()> value;
    std::function<void(int)> step;
    Ref<Text> shown{};
    Ref<Button> less{};
    Ref<Button> more{};
  };
  void Build();
  void Refresh();
  const Row* Find(const std::string& row) const;

  std::vector<Row> rows_;
  Ref<GameObject> panel_;
  Ref<Text> controls_;
  bool closeAsked_ = false;
};

}  // namespace airtime
