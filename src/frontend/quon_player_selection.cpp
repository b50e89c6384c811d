/*
 * Shows the configured vehicles one at a time and sells or confirms the one at index current.
 * Start copies the saved lock flags into Players, reconciles the list with the save and draws the
 * first vehicle through GetPlayerInfo; Next, Previous and Buy change the state and then call it
 * again to redraw. The buy button runs OfferPurchase, which asks through the dialog where there is
 * one, and then Buy, which changes the save and Players together. PlayLevel hands the index to
 * GameManager and starts LevelStart, whose async handle Update polls to draw the loading bar.
 */
#include "frontend/quon_player_selection.h"

#include <algorithm>
#include <string>

#include "ads/quon_ads_manager.h"
#include "engagement/analytics_bridge.h"
#include "frontend/coin_texts.h"
#include "frontend/frontend_widgets.h"
#include "frontend/loading_sequence.h"
#include "persistence/player_data_handler.h"
#include "persistence/quon_save_load.h"
#include "persistence/save_data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "state/game_manager.h"
#include "state/initialize_game.h"

namespace airtime {
namespace {

void SetBar(const Ref<Image>& bar, int32_t stat) {
  // Stats count as percentages, and the cast comes before the division so the fraction survives:
  // 75 fills 0.75 of the bar, where integer division would give 0.
  if (bar) bar->SetFillAmount(static_cast<float>(stat) / 100.0f);
}

void SetPriceLabel(const Ref<Button>& button, int32_t price) {
  if (!button) return;
  if (Text* label = ChildText(button->GetGameObject(), 0)) label->text = std::to_string(price);
}

void SetButtonShown(const Ref<Button>& button, bool shown) {
  if (button) button->GetGameObject().SetActive(shown);
}

}  // namespace

// OfferPurchase and Buy are not listed because GetPlayerInfo attaches the purchase handler in
// code; async and current are left out as state of the running scene.
void Quon_PlayerSelection::Describe(TypeBuilder<Quon_PlayerSelection>& t) {
  t.Field("PreviousScene", &Quon_PlayerSelection::PreviousScene);
  t.Field("NextScene", &Quon_PlayerSelection::NextScene);
  t.Field("Selection_UI", &Quon_PlayerSelection::Selection_UI);
  t.Field("Players", &Quon_PlayerSelection::Players);
  t.Field("LoadingSequence", &Quon_PlayerSelection::LoadingSequence);
  t.Field("NameText", &Quon_PlayerSelection::NameText);
  t.Field("PriceText", &Quon_PlayerSelection::PriceText);
  t.Field("BalanceText", &Quon_PlayerSelection::BalanceText);
  t.Field("Dialog", &Quon_PlayerSelection::Dialog);
  t.Operation("Next", &Quon_PlayerSelection::Next);
  t.Operation("Previous", &Quon_PlayerSelection::Previous);
  t.Operation("PlayLevel", &Quon_PlayerSelection::PlayLevel);
  t.Operation("BackBtn", &Quon_PlayerSelection::BackBtn);
  t.Operation("ShowAds", &Quon_PlayerSelection::ShowAds);
  t.Operation("CheckSaveDataPlayers", &Quon_PlayerSelection::CheckSaveDataPlayers);
  t.Operation("GetPlayerInfo", &Quon_PlayerSelection::GetPlayerInfo);
}

void Quon_PlayerSelection::Start() {
  InitializeGameIfNeeded();
  const PlayerList& saved = SaveData::Instance->Players;
  // Flags are matched by position, and the two lists can differ in length. With 5 saved and 7
  // configured vehicles, indices 5 and 6 keep their configured flag at this point.
  for (size_t i = 0; i < std::min(saved.size(), Players.size()); ++i) {
    Players[i].Locked = saved[i].Lock;
    Log::Info(Players[i].Locked ? "True" : "False");
  }
  ApplySavedAudioAndTime();
  if (Selection_UI.FillBar) Selection_UI.FillBar->SetFillAmount(0);
  SetShown(Selection_UI.LoadingScreen, false);
  // This must come before GetPlayerInfo, because it replaces the list that the display is drawn
  // from.
  CheckSaveDataPlayers();
  current = 0;
  GetPlayerInfo();
  AnalyticsBridge::Event(AnalyticsCatalogue::PlayerSelectionStarted());
}

void Quon_PlayerSelection::Update() {
  // The handle stays empty until LevelStart begins the load, so the bar is not touched during
  // browsing or the wait before loading.
  if (async) ShowLoadProgress(Selection_UI.FillBar.Get(), async);
}

void Quon_PlayerSelection::CheckSaveDataPlayers() {
  PlayerDataHandler handler;
  // The whole vector is assigned anew, so no reference or pointer into Players may be kept across
  // this call.
  Players = handler.CheckSaveDataPlayers(Players);
}

void Quon_PlayerSelection::GetPlayerInfo() {
  // An empty roster ends here too, since index 0 is not below size 0. The widgets then keep what
  // they showed before.
  if (current < 0 || current >= static_cast<int32_t>(Players.size())) {
    Log::Error("Vehicle selection: no vehicle at index " + std::to_string(current) + " of " +
               std::to_string(Players.size()) + " configured vehicles");
    return;
  }
  const Selection_Elements& ui = Selection_UI;
  for (size_t i = 0; i < Players.size(); ++i) SetShown(Players[i].PlayerObject, static_cast<int32_t>(i) == current);
  // Only this component's own listeners go; whatever the scene bound to the buttons stays.
  if (ui.BuyButton) ui.BuyButton->onClick.RemoveListenersOf(this);
  if (ui.PurchaseButtonWithCoins) ui.PurchaseButtonWithCoins->onClick.RemoveListenersOf(this);

  const PlayerAttributes& v = Players[static_cast<size_t>(current)];
  SetPriceLabel(ui.BuyButton, v.CoinsPrice);
  SetBar(ui.Speed_Bar, v.Speed);
  SetBar(ui.Handling_Bar, v.Handling);
  SetBar(ui.Acceleration_Bar, v.Acceleration);
  SetShown(ui.PurchaseDialog, false);
  if (v.UnlockThroughCoins) {
    SetButtonShown(ui.PurchaseButtonWithCoins, true);
    SetPriceLabel(ui.PurchaseButtonWithCoins, v.CoinsPrice);
  }
  if (ui.BuyButton) {
    // The listener is tagged with this, which is what the removal above looks for. Removing before
    // adding keeps one purchase handler on the button; without it, viewing five vehicles would
    // leave five, and one click would run them all.
    Ref<Quon_PlayerSelection> self(this);
    ui.BuyButton->onClick.AddListener(
        [self] {
          if (self) self->OfferPurchase();
        },
        this);
  }
  if (ui.InfoText) ui.InfoText->text = v.Locked ? v.Info : std::string();
  // Play and buy exclude each other: a locked vehicle shows only the buy button, an owned one only
  // the play button.
  SetButtonShown(ui.PlayBtn, !v.Locked);
  SetButtonShown(ui.BuyButton, v.Locked);
  // With three vehicles, index 0 offers only next, index 1 both and index 2 only previous. A
  // roster of one shows neither.
  SetShown(ui.PrevBtn, current > 0);
  SetShown(ui.NextBtn, current < static_cast<int32_t>(Players.size()) - 1);
  ShowStatus(v);
}

void Quon_PlayerSelection::ShowStatus(const PlayerAttributes& v) {
  if (NameText) NameText->text = v.Name;
  // The buy button shows the price of a locked vehicle; this tag says whether it is the player's.
  if (PriceText) PriceText->text = v.Locked ? "LOCKED" : "OWNED";
  // Without a loaded save the balance reads 0 instead of dereferencing null.
  if (BalanceText) BalanceText->text = std::to_string(SaveData::Instance ? SaveData::Instance->Coins : 0);
}

void Quon_PlayerSelection::OfferPurchase() {
  // With no dialog to ask through, the click goes straight to Buy, which makes its own range,
  // price and balance checks.
  if (!Dialog) {
    Buy();
    return;
  }
  if (current < 0 || current >= static_cast<int32_t>(Players.size())) return;
  const PlayerAttributes& v = Players[static_cast<size_t>(current)];
  if (!v.UnlockThroughCoins || !v.Locked) return;
  int32_t balance = SaveData::Instance->Coins;
  // A balance equal to the price is enough: 500 coins buy a vehicle costing 500 and leave 0.
  if (balance < v.CoinsPrice) {
    Dialog->Tell(v.Name + " costs " + CoinsText(v.CoinsPrice) + ". " + ShortfallText(v.CoinsPrice, balance));
    return;
  }
  // The answer comes later, so Buy takes nothing from this call and reads current, the price and
  // the balance afresh.
  Dialog->Ask("Buy " + v.Name + " for " + CoinsText(v.CoinsPrice) + "?\n" + v.Name +
                  " is yours to drive in every level." + "\nYou have " + CoinsText(balance) + "; " +
                  CoinsText(balance - v.CoinsPrice) + " left after.",
              "BUY", [self = Ref<Quon_PlayerSelection>(this)] {
                if (self) self->Buy();
              });
}

void Quon_PlayerSelection::Buy() {
  if (current < 0 || current >= static_cast<int32_t>(Players.size())) return;
  PlayerAttributes& v = Players[static_cast<size_t>(current)];
  if (!v.UnlockThroughCoins) return;
  SaveData& save = *SaveData::Instance;
  if (save.Coins < v.CoinsPrice) return;  // not enough coins: ignored without a message
  // The saved roster runs parallel to Players; right after a change that both added and removed
  // vehicles it can be shorter, and then there is nothing to unlock the purchase in.
  if (static_cast<size_t>(current) >= save.Players.size()) {
    Log::Error("Vehicle '" + v.Name + "' at position " + std::to_string(current) + " has no saved roster entry (" +
               std::to_string(save.Players.size()) + " saved); the purchase was not made");
    return;
  }
  // The refusals are all above this line, so coins are taken only when the unlock can be recorded.
  // The saved Lock is what the next Start reads, while v.Locked is what the redraw below uses;
  // both must change. With 1200 coins and a price of 500, 700 are saved.
  save.Coins -= v.CoinsPrice;
  save.Players[static_cast<size_t>(current)].Lock = false;
  v.Locked = false;
  Quon_SaveLoad::SaveProgress();
  // A purchase is rare and paid for: it is on disk before the game goes on, so no crash loses it.
  Quon_SaveLoad::WaitForPendingSave();
  PlayPurchaseSound(GetGameObject());
  // Redraws with the new flag, which swaps the buy button for play. It does not resize Players, so
  // v is still valid for the message below.
  GetPlayerInfo();
  if (Dialog) Dialog->Tell(v.Name + " is yours: press SELECT to drive it.\n" + CoinsText(save.Coins) + " left.");
}

void Quon_PlayerSelection::Next() {
  if (current + 1 >= static_cast<int32_t>(Players.size())) return;
  ++current;
  GetPlayerInfo();
}

void Quon_PlayerSelection::Previous() {
  if (current <= 0) return;
  --current;
  GetPlayerInfo();
}

// Locked is not tested here; GetPlayerInfo hides PlayBtn while the shown vehicle is locked. The
// loading screen goes up before the routine starts, so it also covers the wait that may precede
// the load.
void Quon_PlayerSelection::PlayLevel() {
  GameManager& game = GameManager::Instance();
  game.SessionStatus = 1;
  game.CurrentPlayer = current;
  SetShown(Selection_UI.LoadingScreen, true);
  StartRoutine(LevelStart());
  AnalyticsBridge::Event(AnalyticsCatalogue::PlayerSelectionEnded());
}

Routine Quon_PlayerSelection::LevelStart() {
  // The run is counted even when LoadingSequence is off. A count of 1 goes straight to loading,
  // and 2 or more waits three seconds first.
  int runs = CountLoadingRun();
  // Unlike level selection, no advert here: only the wait from the second run on.
  if (LoadingSequence && runs >= 2) co_await WaitForSeconds(3);
  // Storing the handle in the member is what makes Update begin drawing progress.
  async = Engine::Current().Scenes().LoadSceneAsync(SceneName(NextScene));
  if (async) co_await WaitUntilDone(async);
}

void Quon_PlayerSelection::BackBtn() { Engine::Current().Scenes().LoadScene(SceneName(PreviousScene)); }

void Quon_PlayerSelection::ShowAds() { Quon_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob); }

}  // namespace airtime
