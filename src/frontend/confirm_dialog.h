#pragma once
// The menus' one dialog for questions and notices: a message, a confirm button and a cancel
// button on a panel that covers the screen. Ask() waits for a yes (the callback runs) or a no
// (nothing happens); Tell() shows a notice with one button that closes it. The scene binds its two
// buttons to Confirm and Cancel.

#include <functional>
#include <string>

#include "platform/core/component.h"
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

  // Shows `message` with `yes` and "CANCEL"; `onYes` runs if the player confirms.
  void Ask(const std::string& message, const std::string& yes, std::function<void()> onYes);
  // Shows `message` with one "OK" button.
  void Tell(const std::string& message);

  void Confirm();
  void Cancel();
  bool IsShown() const;

 private:
  void Show(const std::string& message, bool question, const std::string& yes);

  std::function<void()> onYes_;
};

}  // namespace airtime
