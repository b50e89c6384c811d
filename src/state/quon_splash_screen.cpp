#include "state/quon_splash_screen.h"

#include "ads/quon_ads_manager.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/present/audio/audio_listener.h"
#include "state/initialize_game.h"

namespace airtime {

void Quon_SplashScreen::Describe(TypeBuilder<Quon_SplashScreen>& t) {
  t.Field("NextScene", &Quon_SplashScreen::NextScene);
  t.Field("WaitTime", &Quon_SplashScreen::WaitTime);
}

void Quon_SplashScreen::Start() {
  // An earlier scene may have left the game paused; the splash wait runs in game time.
  Time::SetTimeScale(1);
  // Sound plays in the splash whatever the saved mute setting says.
  AudioListener::SetPause(false);
  InitializeGameIfNeeded();
  StartRoutine(StartGame());
}

Routine Quon_SplashScreen::StartGame() {
  co_await WaitForSeconds(WaitTime);
  Quon_AdsManager::ShowBanner();
  Engine::Current().Scenes().LoadScene(SceneName(NextScene));
}

}  // namespace airtime
