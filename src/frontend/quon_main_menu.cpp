#include "frontend/quon_main_menu.h"

#include <memory>
#include <string>

#include "ads/quon_ads_manager.h"
#include "engagement/analytics_bridge.h"
#include "frontend/frontend_widgets.h"
#include "packages/ratepopup/rate_popup.h"
#include "packages/vehicle/mobile_steering.h"
#include "persistence/quon_save_load.h"
#include "persistence/save_data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/input/input.h"
#include "platform/services/application.h"
#include "platform/services/store_links.h"
#include "state/game_manager.h"
#include "state/initialize_game.h"

namespace airtime {

void Quon_MainMenu::Describe(TypeBuilder<Quon_MainMenu>& t) {
  t.Field("NextScene", &Quon_MainMenu::NextScene);
  t.Field("HelpScreen", &Quon_MainMenu::HelpScreen);
  t.Field("ExitDialogue", &Quon_MainMenu::ExitDialogue);
  t.Field("sound_toggle", &Quon_MainMenu::sound_toggle);
  t.Field("on", &Quon_MainMenu::on);
  t.Field("off", &Quon_MainMenu::off);
  t.Field("coins", &Quon_MainMenu::coins);
  t.Operation("PlayBtn", &Quon_MainMenu::PlayBtn);
  t.Operation("toggle_sound", &Quon_MainMenu::toggle_sound);
  t.Operation("control_type", &Quon_MainMenu::control_type);
  t.Operation("ShowRateUs", &Quon_MainMenu::ShowRateUs);
  t.Operation("ResetSaveData", &Quon_MainMenu::ResetSaveData);
  t.Operation("Exit", &Quon_MainMenu::Exit);
  t.Operation("MoreFunBtn", &Quon_MainMenu::MoreFunBtn);
  t.Operation("ShowAds", &Quon_MainMenu::ShowAds);
  t.Operation("PopupClosedMethod", &Quon_MainMenu::PopupClosedMethod);
}

void Quon_MainMenu::Awake() {
  // The steps below write the save record, so a menu entered without the splash loads it first.
  InitializeGameIfNeeded();
  // Sound is always on when the menu is entered; a mute lasts until the next return here.
  SaveData::Instance->sound_mute = false;
  Quon_SaveLoad::SaveProgress();
  RatePopup::CountCustomEvent();
  RatePopup::Show([self = Ref<Quon_MainMenu>(this)] {
    if (self) self->PopupClosedMethod();
  });
}

void Quon_MainMenu::Start() {
  InitializeGameIfNeeded();
  if (coins) coins->text = std::to_string(SaveData::Instance->Coins);
  ApplySavedAudioAndTime();
  InitializeUI();
  Quon_AdsManager::ShowBanner();
  AnalyticsBridge::Event(AnalyticsCatalogue::MainMenuStarted());
  Quon_AdsManager::ShowBanner();
}

void Quon_MainMenu::InitializeUI() {
  SetShown(HelpScreen, false);
  SetShown(ExitDialogue, false);
}

void Quon_MainMenu::Update() {
  // Held, not just pressed: keeping the key down shows the dialog again every frame.
  if (Application::IsHandheld() && Input::BackHeld()) SetShown(ExitDialogue, true);
}

void Quon_MainMenu::PlayBtn() {
  Engine::Current().Scenes().LoadScene(SceneName(NextScene));
  AnalyticsBridge::Event(AnalyticsCatalogue::MainMenuEnded());
}

void Quon_MainMenu::toggle_sound() {
  bool muted = !SaveData::Instance->sound_mute;
  if (sound_toggle) sound_toggle->sprite = muted ? on : off;
  SaveData::Instance->sound_mute = muted;
  AudioListener::SetPause(muted);
  Quon_SaveLoad::SaveProgress();
}

void Quon_MainMenu::control_type(int32_t type) {
  GameManager::Instance().control_type = type;
  switch (type) {
    case 1:
      MobileSteering::SetMode(MobileSteeringMode::TouchButtons);
      break;
    case 2:
      MobileSteering::SetMode(MobileSteeringMode::SteeringWheel);
      break;
    case 3:
      MobileSteering::SetMode(MobileSteeringMode::Tilt);
      break;
    default:
      break;  // recorded only; the steering mode stays as it was
  }
}

void Quon_MainMenu::ShowRateUs() { Application::OpenURL(StoreAppLink(Application::Identifier())); }

void Quon_MainMenu::ResetSaveData() {
  SaveData::Instance.reset();
  Quon_SaveLoad::DeleteProgress();
  SaveData::Instance = std::make_shared<SaveData>();
  // With the file gone this writes a fresh one.
  Quon_SaveLoad::LoadProgress();
  // The label shows what the save now holds, not the balance that was just wiped.
  if (coins) coins->text = std::to_string(SaveData::Instance->Coins);
}

void Quon_MainMenu::Exit() { Application::Quit(); }

void Quon_MainMenu::MoreFunBtn() {}

void Quon_MainMenu::ShowAds() {
  // The first request of each process is skipped so the menu does not open on an advert.
  if (Quon_AdsManager::MMAdsSkip)
    Quon_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
  else
    Quon_AdsManager::MMAdsSkip = true;
}

void Quon_MainMenu::PopupClosedMethod() { Log::Info("Popup Closed -> Resume Game"); }

}  // namespace airtime
