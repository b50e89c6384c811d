#pragma once
// The menus' one dialog for questions and notices: a message, a confirm button and a cancel
// button on a panel that covers the screen. Ask() waits for a yes (the callback runs) or a no
// (nothing happens); Tell() shows a notice with one button that closes it. The scene binds its two
// buttons to Confirm and Cancel.

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/text.h"
#include "platform/scene/reflection.h"

namespace airtime {

class ConfirmDialog final : public Component {
 public:
  static void Describe(TypeBuilder<ConfirmDialog>& t);
  const char* TypeName() const override { return "ConfirmDialog"; }

  Ref<Text> Message;
  Ref<Button> ConfirmButton;
  Ref<Text> ConfirmLabel;
  Ref<Button> CancelButton;
  Ref<Text> CancelLabel;
  Color confirmColor = Color::FromBytes(46, 125, 50);  // the yes button of an ordinary question
  Color dangerColor = Color::FromBytes(198, 40, 40);   // the yes button when something is lost for good

  // Shows `message` with `yes` and "CANCEL"; `onYes` runs if the player confirms. `destroys`
  // colours the yes button as a warning.
  void Ask(const std::string& message, const std::string& yes, std::function<void()> onYes, bool destroys = false);
  // Shows `message` with one "OK" button.
  void Tell(const std::string& message);

  void Confirm();
  void Cancel();
  bool IsShown() const;

 private:
  void Show(const std::string& message, bool question, const std::string& yes, bool destroys);

  std::function<void()> onYes_;
};

}  // namespace airtime
