#pragma once
// The splash scene's controller, the first of the game's own code to run: it makes sure the save
// data are loaded, shows the splash for WaitTime seconds of game time, requests the banner and loads
// the next scene.

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/scene/reflection.h"
#include "state/scenes.h"

namespace airtime {

class Quon_SplashScreen final : public Component {
 public:
  static void Describe(TypeBuilder<Quon_SplashScreen>& t);
  const char* TypeName() const override { return "Quon_SplashScreen"; }

  Scenes NextScene = Scenes::SplashScreen;  // set by the scene; normally MainMenu
  float WaitTime = 0;                       // seconds of game time

 protected:
  void Start() override;

 private:
  Routine StartGame();
};

}  // namespace airtime
