/*
 * Fills the store's item buttons from VirtualItems and sells those items for coins. A click passes
 * an item's position to OfferItem, which offers to put an owned item on or take it off, tells the
 * shortfall, or asks and then calls PurchaseVirtualItem. Ownership and what is worn live in
 * Inventory, the balance in SaveData, so a purchase writes both. Price labels are rebuilt only by
 * RefreshItems, which has to follow a change to the inventory, while LateUpdate rewrites the
 * balance label each frame.
 */
#include "frontend/quon_store_manager.h"

#include <algorithm>
#include <optional>

#include "engagement/analytics_event.h"
#include "engagement/log_events.h"
#include "frontend/coin_texts.h"
#include "frontend/frontend_widgets.h"
#include "frontend/store_items.h"
#include "persistence/inventory.h"
#include "persistence/quon_save_load.h"
#include "persistence/record_file.h"
#include "persistence/save_data.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/ui/image.h"

namespace airtime {
namespace {

// Looks at direct children only and stops at the first with that name. The result is null without
// a button, a matching child or a W on that child, so callers test it before use.
template <typename W>
W* ChildWidget(const Ref<Button>& button, std::string_view name) {
  if (!button) return nullptr;
  for (Transform* child : button->GetTransform().Children())
    if (child->Owner().Name() == name) return child->Owner().GetComponent<W>();
  return nullptr;
}

int32_t Balance() { return SaveData::Instance ? SaveData::Instance->Coins : 0; }

// A key with no known effect counts as not consumable.
bool Consumable(const VirtualItem& item) {
  std::optional<ItemEffect> effect = ItemEffectOf(item.ItemKey);
  return effect && effect->consumable;
}

// A permanent item is sold once; a consumable can be bought again and again.
bool OwnedForGood(const VirtualItem& item) { return !Consumable(item) && Inventory::Current().Owns(item.ItemKey); }

// A slot holds one key, so equipping another item for the same slot makes this one not worn.
bool Worn(const VirtualItem& item) {
  std::optional<ItemEffect> effect = ItemEffectOf(item.ItemKey);
  return effect && Inventory::Current().Equipped(effect->slot) == item.ItemKey;
}

// A permanent item that is owned shows its state instead of a price. A consumable keeps its price
// and adds the stock: price 300 with 2 held reads "300  (2 left)", and with none held just "300".
std::string PriceLabel(const VirtualItem& item) {
  if (OwnedForGood(item)) return Worn(item) ? "IN USE" : "OWNED";
  int32_t held = Inventory::Current().Count(item.ItemKey);
  return std::to_string(item.Price) + (held > 0 ? "  (" + std::to_string(held) + " left)" : "");
}

std::string Gives(const VirtualItem& item) {
  std::optional<ItemEffect> effect = ItemEffectOf(item.ItemKey);
  if (!effect) return "";
  std::string text = effect->gives;
  // An AmountToGive of 0 or less is shown as 1, the same minimum PurchaseVirtualItem grants. Keep
  // the two in step, or the question promises a different number than the player gets.
  if (effect->consumable) text += " You get " + std::to_string(std::max(item.AmountToGive, 1)) + ".";
  return text;
}

}  // namespace

void VirtualItem::Describe(TypeBuilder<VirtualItem>& t) {
  t.Field("Name", &VirtualItem::Name);
  t.Field("ItemKey", &VirtualItem::ItemKey);
  t.Field("Price", &VirtualItem::Price);
  t.Field("AmountToGive", &VirtualItem::AmountToGive);
  t.Field("Icon", &VirtualItem::Icon);
  t.Field("ItemButton", &VirtualItem::ItemButton);
}

void Quon_StoreManager::Describe(TypeBuilder<Quon_StoreManager>& t) {
  t.Field("Coins", &Quon_StoreManager::Coins);
  t.Field("VirtualItems", &Quon_StoreManager::VirtualItems);
  t.Field("Dialog", &Quon_StoreManager::Dialog);
  t.Operation("OfferItem", &Quon_StoreManager::OfferItem);
  t.Operation("PurchaseVirtualItem", &Quon_StoreManager::PurchaseVirtualItem);
  t.Operation("CoinsCheck", &Quon_StoreManager::CoinsCheck);
  t.Operation("UpdateCoins", &Quon_StoreManager::UpdateCoins);
  t.Operation("CloseStore", &Quon_StoreManager::CloseStore);
  t.Operation("InitializeStore", &Quon_StoreManager::InitializeStore);
  t.Operation("RefreshItems", &Quon_StoreManager::RefreshItems);
}

void Quon_StoreManager::OnEnable() { LogEvents::Instance().Event(AnalyticsCatalogue::StoreOpened()); }

void Quon_StoreManager::OnDisable() { LogEvents::Instance().Event(AnalyticsCatalogue::StoreClosed()); }

void Quon_StoreManager::Start() { InitializeStore(); }

// Late in the frame, so a balance changed anywhere during this frame's updates shows at once.
void Quon_StoreManager::LateUpdate() { UpdateCoins(); }

// Names and icons do not change with a purchase, so they are set here once, while the price labels
// have their own method that can be repeated.
void Quon_StoreManager::InitializeStore() {
  for (const VirtualItem& item : VirtualItems) {
    if (Text* name = ChildWidget<Text>(item.ItemButton, "Name")) name->text = item.Name;
    if (Image* icon = ChildWidget<Image>(item.ItemButton, "Icon")) icon->sprite = item.Icon;
  }
  RefreshItems();
}

void Quon_StoreManager::RefreshItems() {
  for (const VirtualItem& item : VirtualItems)
    if (Text* price = ChildWidget<Text>(item.ItemButton, "Price")) price->text = PriceLabel(item);
}

// The id is the item's position in VirtualItems, so reordering the list changes what each id
// means. The negative test comes before the cast, which would turn -1 into a huge index.
const VirtualItem* Quon_StoreManager::Item(int32_t id) const {
  if (id >= 0 && static_cast<size_t>(id) < VirtualItems.size()) return &VirtualItems[static_cast<size_t>(id)];
  // The size is cast to int before 1 is subtracted, so an empty store logs "0 to -1" and not a
  // wrapped unsigned number.
  Log::Error("Store: no item with id " + std::to_string(id) + "; the store has " + std::to_string(VirtualItems.size()) +
             " items (ids 0 to " + std::to_string(static_cast<int>(VirtualItems.size()) - 1) + ")");
  return nullptr;
}

void Quon_StoreManager::OfferItem(int32_t id) {
  const VirtualItem* item = Item(id);
  if (!item || !Dialog) return;
  // Ownership is tested before the balance, so an owned item leads to the wear question even when
  // the player could not afford it.
  if (OwnedForGood(*item)) {
    bool worn = Worn(*item);
    // The callback keeps the id, not the item pointer. Item has already checked the range, so the
    // id indexes the list directly when the answer comes.
    Dialog->Ask(item->Name + " is yours already." + (worn ? " Take it off your car?" : " Put it on your car?"),
                worn ? "TAKE OFF" : "USE IT", [self = Ref<Quon_StoreManager>(this), id] {
                  if (self) self->ToggleWorn(self->VirtualItems[static_cast<size_t>(id)]);
                });
    return;
  }
  int32_t balance = Balance();
  // Having exactly the price is enough, as in CoinsCheck: 300 coins buy an item costing 300.
  if (balance < item->Price) {
    Dialog->Tell(item->Name + " costs " + CoinsText(item->Price) + ". " + ShortfallText(item->Price, balance));
    return;
  }
  // PurchaseVirtualItem checks ownership and balance again, because either may have changed by the
  // time the player answers.
  Dialog->Ask("Buy " + item->Name + " for " + CoinsText(item->Price) + "?\n" + Gives(*item) + "\nYou have " +
                  CoinsText(balance) + "; " + CoinsText(balance - item->Price) + " left after.",
              "BUY", [self = Ref<Quon_StoreManager>(this), id] {
                if (self) self->PurchaseVirtualItem(id);
              });
}

void Quon_StoreManager::ToggleWorn(const VirtualItem& item) {
  std::optional<ItemEffect> effect = ItemEffectOf(item.ItemKey);
  if (!effect) return;
  Inventory& inventory = Inventory::Current();
  // Worn is evaluated before Equip changes the slot, so one call serves both for putting on and
  // for taking off.
  inventory.Equip(effect->slot, Worn(item) ? std::string() : item.ItemKey);
  Inventory::Save();
  RefreshItems();
}

// Can also be called without OfferItem, so it relies on no earlier check. Each refusal returns
// before the inventory or the balance is touched.
void Quon_StoreManager::PurchaseVirtualItem(int32_t id) {
  const VirtualItem* found = Item(id);
  if (!found || !SaveData::Instance) return;
  const VirtualItem& item = *found;
  if (OwnedForGood(item)) {
    Log::Info("Store: " + item.Name + " is owned already; it is not sold twice");
    if (Dialog) Dialog->Tell(item.Name + " is yours already: nothing was charged.");
    return;
  }
  if (!CoinsCheck(item.Price)) {
    if (Dialog) Dialog->Tell(ShortfallText(item.Price, Balance()));
    return;
  }
  std::optional<ItemEffect> effect = ItemEffectOf(item.ItemKey);
  if (!effect) Log::Warning("Store: item '" + item.Name + "' has key '" + item.ItemKey + "', which grants nothing");
  // The inventory goes to disk before the save that holds the lower balance: a crash in between
  // leaves the item granted and the coins not yet taken, never the other way round.
  Inventory& inventory = Inventory::Current();
  if (effect) {
    // A permanent item is granted once whatever AmountToGive says; a consumable is granted at
    // least once. A trail with AmountToGive 3 adds 3, and one with 0 adds 1.
    inventory.Grant(item.ItemKey, effect->consumable ? std::max(item.AmountToGive, 1) : 1);
    // The new item is put on at once and takes the place of what its slot held.
    inventory.Equip(effect->slot, item.ItemKey);
    Inventory::Save();
  }
  // CoinsCheck has passed, so the balance cannot go below zero here: 500 coins less a price of 300
  // leaves 200.
  SaveData::Instance->Coins -= item.Price;
  Quon_SaveLoad::SaveProgress();
  // A purchase is rare and paid for: it is on disk before the game goes on, so no crash loses it.
  RecordFile::WaitForPendingWrites();
  PlayPurchaseSound(GetGameObject());
  Log::Info("Store: bought " + item.Name + " for " + std::to_string(item.Price) + " coins");
  UpdateCoins();
  // Needed after the grant: a permanent item's label changes from its price to "IN USE", a
  // consumable's to the new count.
  RefreshItems();
  if (Dialog && effect)
    Dialog->Tell(item.Name + " is yours" + (effect->kind == ItemKind::Camera ? "." : ": it is on your car now.") +
                 "\n" + CoinsText(Balance()) + " left.");
}

bool Quon_StoreManager::CoinsCheck(int32_t amount) const { return Balance() >= amount; }

void Quon_StoreManager::UpdateCoins() {
  if (Coins) Coins->text = std::to_string(Balance());
}

void Quon_StoreManager::CloseStore() {
  Time::SetTimeScale(1);
  AudioListener::SetPause(false);  // whatever the mute flag says
  // Deactivating the object comes last and brings on OnDisable, which logs the closing, so no
  // event is sent here.
  GetGameObject().SetActive(false);
}

}  // namespace airtime
