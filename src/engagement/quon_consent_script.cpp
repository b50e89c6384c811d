/*
 * Decides at scene start whether the player still has to answer the consent question. A stored
 * agreement goes straight on to the next scene; otherwise the dialog is shown and the script waits
 * for one of its operations to be called. Both answers meet in No(), which does the hiding and the
 * loading, so Yes() differs only by the preference it sets first.
 */
#include "engagement/quon_consent_script.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/scene/reflection.h"
#include "platform/services/application.h"
#include "platform/storage/preferences.h"

namespace airtime {

namespace {
constexpr const char* kAgreedKey = "IsFirsttime";
}  // namespace

void Quon_ConsentScript::Describe(TypeBuilder<Quon_ConsentScript>& t) {
  t.Field("PrivacyPolicyLink", &Quon_ConsentScript::PrivacyPolicyLink);
  t.Field("TermConditionsLink", &Quon_ConsentScript::TermConditionsLink);
  t.Field("SplashScreen", &Quon_ConsentScript::SplashScreen);
  t.Field("dialog", &Quon_ConsentScript::dialog);
  t.Operation("Yes", &Quon_ConsentScript::Yes);
  t.Operation("No", &Quon_ConsentScript::No);
  t.Operation("openPrivacyPolicy", &Quon_ConsentScript::openPrivacyPolicy);
  t.Operation("openTermPolicy", &Quon_ConsentScript::openTermPolicy);
}

void Quon_ConsentScript::Start() {
  Transform& self = GetTransform();
  // Taken from the hierarchy here, so a value the scene gave to the `dialog` field is replaced.
  dialog = self.ChildCount() > 0 ? &self.GetChild(0)->Owner() : nullptr;
  if (!dialog)
    Log::Error("Quon_ConsentScript on '" + GetGameObject().Path() + "' has no child object to show as the dialog");
  // Despite the key's name, a nonzero value means the player has agreed; a missing key reads as 0
  // and brings up the question.
  if (Preferences::GetInt(kAgreedKey, 0) != 0) {
    No();
    return;
  }
  if (GameObject* d = dialog.Get()) d->SetActive(true);
}

void Quon_ConsentScript::Yes() {
  // Kept in memory; the store is written out when the game quits.
  Preferences::SetInt(kAgreedKey, 1);
  No();
}

void Quon_ConsentScript::No() {
  if (GameObject* d = dialog.Get()) d->SetActive(false);
  Engine::Current().Scenes().LoadScene(SplashScreen);
}

void Quon_ConsentScript::openPrivacyPolicy() { Application::OpenURL(PrivacyPolicyLink); }

void Quon_ConsentScript::openTermPolicy() { Application::OpenURL(TermConditionsLink); }

}  // namespace airtime
