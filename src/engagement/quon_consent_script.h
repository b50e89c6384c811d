#pragma once
// The consent dialog of the first scene. It asks once for agreement to the privacy policy and the
// terms: Yes is remembered in the "IsFirsttime" preference and the dialog is skipped at every later
// start; No is not remembered, so the question comes back next time. Either answer loads the splash.

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class Quon_ConsentScript final : public Component {
 public:
  static void Describe(TypeBuilder<Quon_ConsentScript>& t);
  const char* TypeName() const override { return "Quon_ConsentScript"; }

  std::string PrivacyPolicyLink;              // https: address of the privacy policy
  std::string TermConditionsLink;             // https: address of the terms and conditions
  std::string SplashScreen = "SplashScreen";  // scene loaded after the answer
  Ref<GameObject> dialog;                     // the first child of this object, taken at start

  // Remembers the agreement, hides the dialog and loads `SplashScreen`.
  void Yes();
  // Hides the dialog and loads `SplashScreen`; nothing is remembered.
  void No();
  // The links open their pages and leave the dialog where it is.
  void openPrivacyPolicy();
  void openTermPolicy();

 protected:
  void Start() override;
};

}  // namespace airtime
