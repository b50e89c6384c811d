/*
 * Drives one panel that serves both as a question and as a notice. Ask() and Tell() set or clear
 * the pending callback and then call Show(), which fills in the widgets and activates the object;
 * Confirm() and Cancel() clear the callback and hide the object again. One callback is held at a
 * time, so a new Ask() or Tell() drops an answer that is still awaited.
 */
#include "frontend/confirm_dialog.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/present/ui/image.h"

namespace airtime {

void ConfirmDialog::Describe(TypeBuilder<ConfirmDialog>& t) {
  t.Field("Message", &ConfirmDialog::Message);
  t.Field("ConfirmButton", &ConfirmDialog::ConfirmButton);
  t.Field("ConfirmLabel", &ConfirmDialog::ConfirmLabel);
  t.Field("CancelButton", &ConfirmDialog::CancelButton);
  t.Field("CancelLabel", &ConfirmDialog::CancelLabel);
  t.Field("confirmColor", &ConfirmDialog::confirmColor);
  t.Field("dangerColor", &ConfirmDialog::dangerColor);
  t.Operation("Confirm", &ConfirmDialog::Confirm);
  t.Operation("Cancel", &ConfirmDialog::Cancel);
}

void ConfirmDialog::Ask(const std::string& message, const std::string& yes, std::function<void()> onYes,
                        bool destroys) {
  onYes_ = std::move(onYes);
  Show(message, true, yes, destroys);
}

void ConfirmDialog::Tell(const std::string& message) {
  onYes_ = nullptr;
  Show(message, false, "", false);
}

void ConfirmDialog::Show(const std::string& message, bool question, const std::string& yes, bool destroys) {
  if (Message) Message->text = message;
  if (ConfirmButton) {
    ConfirmButton->GetGameObject().SetActive(question);
    if (auto* face = ConfirmButton->GetGameObject().GetComponent<Image>())
      face->color = destroys ? dangerColor : confirmColor;
  }
  if (ConfirmLabel) ConfirmLabel->text = yes;
  // A notice hides the confirm button, which leaves the cancel button to close it under the label
  // "OK".
  if (CancelLabel) CancelLabel->text = question ? "CANCEL" : "OK";
  GetGameObject().SetActive(true);
}

void ConfirmDialog::Confirm() {
  // Taken first: the answer may ask the next question (a second confirmation) on this dialog.
  std::function<void()> onYes = std::move(onYes_);
  // A moved-from std::function is left in an unspecified state, so the member is emptied
  // explicitly.
  onYes_ = nullptr;
  // Hidden before the callback runs: if the callback calls Ask() or Tell(), hiding afterwards
  // would close the new message at once.
  GetGameObject().SetActive(false);
  if (onYes) onYes();
}

void ConfirmDialog::Cancel() {
  onYes_ = nullptr;
  GetGameObject().SetActive(false);
}

bool ConfirmDialog::IsShown() const { return GetGameObject().ActiveSelf(); }

}  // namespace airtime
