#include "frontend/quon_main_menu.h"

#include <memory>
#include <string>

#include "ads/quon_ads_manager.h"
#include "engagement/analytics_bridge.h"
#include "frontend/coin_texts.h"
#include "frontend/frontend_widgets.h"
#include "packages/ratepopup/rate_popup.h"
#include "packages/vehicle/mobile_steering.h"
#include "persistence/inventory.h"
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
  t.Field("ResetDialog", &Quon_MainMenu::ResetDialog);
  t.Operation("AskReset", &Quon_MainMenu::AskReset);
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

namespace {

std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// What a reset would take away, in the player's words.
std::string WhatResetLoses() {
  const SaveData& save = *SaveData::Instance;
  int vehicles = 0;
  for (size_t i = 1; i < save.Players.size(); ++i) vehicles += save.Players[i].Lock ? 0 : 1;
  int items = 0;
  for (const OwnedItem& item : Inventory::Current().Items()) items += item.Amount > 0 ? 1 : 0;
  return "Erase ALL progress?\nYou lose " + CoinsText(save.Coins) + ", " +
         Counted(save.Level - 1, "completed level", "completed levels") + ", " +
         Counted(save.MegaRampLevel - 1, "completed mega-ramp level", "completed mega-ramp levels") + ", " +
         Counted(vehicles, "bought vehicle", "bought vehicles") + " and " +
         Counted(items, "store item", "store items") + ".";
}

}  // namespace

void Quon_MainMenu::AskReset() {
  if (!ResetDialog) return;
  ResetDialog->Ask(
      WhatResetLoses(), "ERASE",
      [self = Ref<Quon_MainMenu>(this)] {
        if (!self || !self->ResetDialog) return;
        self->ResetDialog->Ask(
            "Are you sure? This cannot be undone: you start again from level 1 with no coins.", "YES, ERASE ALL",
            [self] {
              if (!self) return;
              self->ResetSaveData();
              Inventory::Reset();
            },
            true);
      },
      true);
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
