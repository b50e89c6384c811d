/*
 * Builds a small store panel by hand and checks its item buttons, purchases, balance label, and
 * what opening and closing do. The tests call UseSave before Build, because purchases, the label
 * and the coin giver all work on the shared SaveData::Instance. Purchases are made directly by
 * item id, without pressing a button; their effect is read from the balance, the save file and the
 * mixer at once, and from the label after another frame.
 */
#include <filesystem>
#include <string>

#include "frontend/quon_store_manager.h"
#include "persistence/quon_save_load.h"
#include "platform/core/time.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/audio/audio_source.h"
#include "platform/present/audio/audio_system.h"
#include "platform/present/headless/headless_mixer.h"
#include "tests/frontend/frontend_fixture.h"

namespace airtime::testing {
namespace {

// Raises the balance from a component that updates before the store, as a reward would.
class CoinGiver final : public Component {
 public:
  int amount = 0;

 protected:
  void Update() override {
    // Clearing the amount afterwards makes one assignment pay out once, however many frames
    // follow.
    if (amount) SaveData::Instance->Coins += amount;
    amount = 0;
  }
};

class StoreTest : public FrontendTest {
 protected:
  Quon_StoreManager* Build(bool shown = true) {
    // The audio system takes ownership of the mixer, so the raw pointer is kept first; it is
    // usable only while the engine lives.
    auto recorder = std::make_unique<HeadlessMixer>();
    mixer = recorder.get();
    engine->AddSystem(std::make_unique<AudioSystem>(std::move(recorder)));
    auto* sound = NewObject("PurchaseSound")->AddComponent<AudioSource>();
    // A sound that started by itself would be counted as a purchase by the StartCount checks.
    sound->playOnAwake = false;
    sound->clip = AudioClip::Silent("purchase", 0.8f);
    // Made before the store, so its coins are already in the balance when the store refreshes the
    // label in that frame.
    giver = NewObject("Giver")->AddComponent<CoinGiver>();
    panel = NewObject("Store");
    // Set before the store component is added, so a panel built hidden does not open the store
    // until a test activates it.
    panel->SetActive(shown);
    auto* store = panel->AddComponent<Quon_StoreManager>();
    store->Coins = AddChildText(panel, "Balance");
    for (int i = 0; i < 2; ++i) {
      Button* button = MakeButton(panel, "Item" + std::to_string(i));
      AddChildText(&button->GetGameObject(), "Name");
      AddChildText(&button->GetGameObject(), "Price");
      MakeImage(&button->GetGameObject(), "Icon");
      VirtualItem item;
      item.Name = i == 0 ? "Nitro" : "Free spin";
      item.Price = i == 0 ? 100 : 0;
      item.Icon = i == 0 ? spriteA : spriteB;
      item.ItemButton = button;
      // The position in this list is the id that PurchaseVirtualItem takes: 0 costs 100, 1 is
      // free.
      store->VirtualItems.push_back(item);
    }
    return store;
  }

  // Reads the text of a button's named child; it works for "Name" and "Price", while "Icon"
  // carries an image and no Text.
  std::string Child(const Quon_StoreManager& store, int item, const char* name) {
    return store.VirtualItems[static_cast<size_t>(item)]
        .ItemButton->GetTransform()
        .Find(name)
        ->Owner()
        .GetComponent<Text>()
        ->text;
  }

  GameObject* panel = nullptr;
  CoinGiver* giver = nullptr;
  HeadlessMixer* mixer = nullptr;
};

TEST_F(StoreTest, ItemButtonsAreFilledWhenTheStoreStarts) {
  UseSave();
  auto* store = Build();
  engine->RunFrame();
  EXPECT_EQ(Child(*store, 0, "Name"), "Nitro");
  EXPECT_EQ(Child(*store, 0, "Price"), "100");
  EXPECT_EQ(Child(*store, 1, "Price"), "0");
  EXPECT_EQ(store->VirtualItems[1].ItemButton->GetTransform().Find("Icon")->Owner().GetComponent<Image>()->sprite,
            spriteB);
}

struct PurchaseCase {
  const char* name;
  int balance;
  int id;
  int after;
  // Stands for a purchase that went through: the save file must exist and the sound must have
  // started once.
  bool saved;
};

class PurchaseTest : public StoreTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTest, ThePriceComesOffTheBalanceWhenItIsEnough) {
  const PurchaseCase& c = GetParam();
  UseSave(1, 1, c.balance);
  auto* store = Build();
  engine->RunFrame();
  std::string file = dataDir.File("SavedGame.json");
  store->PurchaseVirtualItem(c.id);
  EXPECT_EQ(SaveData::Instance->Coins, c.after);
  EXPECT_EQ(std::filesystem::exists(file), c.saved);
  EXPECT_EQ(mixer->StartCount("purchase"), c.saved ? 1 : 0) << "the purchase sound plays for every purchase made";
  // The label is refreshed by the store's update, so it shows the new balance only after another
  // frame.
  engine->RunFrame();
  EXPECT_EQ(store->Coins->text, std::to_string(c.after));
}

// A balance equal to the price is enough (100 - 100 = 0), one coin less changes nothing, and a
// free item still counts as a purchase with an empty balance. With two items, 2 and -1 are the
// nearest ids outside the valid range 0 to 1.
INSTANTIATE_TEST_SUITE_P(Balances, PurchaseTest,
                         ::testing::Values(PurchaseCase{"ExactlyThePrice", 100, 0, 0, true},
                                           PurchaseCase{"OneCoinShort", 99, 0, 99, false},
                                           PurchaseCase{"FreeItem", 0, 1, 0, true},
                                           PurchaseCase{"IdPastTheEnd", 500, 2, 500, false},
                                           PurchaseCase{"NegativeId", 500, -1, 500, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, AnIdOutsideTheItemsIsReportedWithTheItemCount) {
  UseSave(1, 1, 500);
  Build()->PurchaseVirtualItem(7);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Store: no item with id 7; the store has 2 items"));
}

TEST_F(StoreTest, TheLabelFollowsABalanceChangedEarlierInTheSameFrame) {
  UseSave(1, 1, 10);
  auto* store = Build();
  engine->RunFrame();
  EXPECT_EQ(store->Coins->text, "10");
  // The 40 coins arrive during the next frame, and the label must show 10 + 40 = 50 by the end of
  // that same frame.
  giver->amount = 40;
  engine->RunFrame();
  EXPECT_EQ(store->Coins->text, "50");
}

TEST_F(StoreTest, OpeningAndClosingAreLoggedEachTime) {
  UseSave();
  // Starts hidden, so the two rounds below account for both openings in the log.
  Build(false);
  engine->RunFrame();
  auto* store = panel->GetComponent<Quon_StoreManager>();
  for (int i = 0; i < 2; ++i) {
    panel->SetActive(true);
    engine->RunFrame();
    store->CloseStore();
  }
  EXPECT_EQ(log->Count("store_opened=====store_opened======started"), 2);
  EXPECT_EQ(log->Count("store_closed=====store_closed======completed"), 2);
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(StoreTest, ClosingRestoresTimeAndSoundEvenWhenMuted) {
  UseSave().sound_mute = true;
  auto* store = Build();
  engine->RunFrame();
  // Stopped by hand after the store has started, so the values checked below are the work of
  // CloseStore.
  Time::SetTimeScale(0);
  AudioListener::SetPause(true);
  store->CloseStore();
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(AudioListener::Pause());
}

}  // namespace
}  // namespace airtime::testing
