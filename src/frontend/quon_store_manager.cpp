#include "frontend/quon_store_manager.h"

#include "engagement/analytics_event.h"
#include "engagement/log_events.h"
#include "frontend/frontend_widgets.h"
#include "persistence/quon_save_load.h"
#include "persistence/save_data.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/ui/image.h"

namespace airtime {
namespace {

template <typename W>
W* ChildWidget(const Ref<Button>& button, std::string_view name) {
  if (!button) return nullptr;
  for (Transform* child : button->GetTransform().Children())
    if (child->Owner().Name() == name) return child->Owner().GetComponent<W>();
  return nullptr;
}

int32_t Balance() { return SaveData::Instance ? SaveData::Instance->Coins : 0; }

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
  t.Operation("PurchaseVirtualItem", &Quon_StoreManager::PurchaseVirtualItem);
  t.Operation("CoinsCheck", &Quon_StoreManager::CoinsCheck);
  t.Operation("UpdateCoins", &Quon_StoreManager::UpdateCoins);
  t.Operation("CloseStore", &Quon_StoreManager::CloseStore);
  t.Operation("InitializeStore", &Quon_StoreManager::InitializeStore);
}

void Quon_StoreManager::OnEnable() { LogEvents::Instance().Event(AnalyticsCatalogue::StoreOpened()); }

void Quon_StoreManager::OnDisable() { LogEvents::Instance().Event(AnalyticsCatalogue::StoreClosed()); }

void Quon_StoreManager::Start() { InitializeStore(); }

// Late in the frame, so a balance changed anywhere during this frame's updates shows at once.
void Quon_StoreManager::LateUpdate() { UpdateCoins(); }

void Quon_StoreManager::InitializeStore() {
  for (const VirtualItem& item : VirtualItems) {
    if (Text* name = ChildWidget<Text>(item.ItemButton, "Name")) name->text = item.Name;
    if (Text* price = ChildWidget<Text>(item.ItemButton, "Price")) price->text = std::to_string(item.Price);
    if (Image* icon = ChildWidget<Image>(item.ItemButton, "Icon")) icon->sprite = item.Icon;
  }
}

void Quon_StoreManager::PurchaseVirtualItem(int32_t id) {
  if (id < 0 || static_cast<size_t>(id) >= VirtualItems.size()) {
    Log::Error("Store: no item with id " + std::to_string(id) + "; the store has " +
               std::to_string(VirtualItems.size()) + " items (ids 0 to " +
               std::to_string(static_cast<int>(VirtualItems.size()) - 1) + ")");
    return;
  }
  const VirtualItem& item = VirtualItems[static_cast<size_t>(id)];
  if (!CoinsCheck(item.Price) || !SaveData::Instance) return;  // too few coins: ignored silently
  SaveData::Instance->Coins -= item.Price;
  Quon_SaveLoad::SaveProgress();
  PlayPurchaseSound(GetGameObject());
}

bool Quon_StoreManager::CoinsCheck(int32_t amount) const { return Balance() >= amount; }

void Quon_StoreManager::UpdateCoins() {
  if (Coins) Coins->text = std::to_string(Balance());
}

void Quon_StoreManager::CloseStore() {
  Time::SetTimeScale(1);
  AudioListener::SetPause(false);  // whatever the mute flag says
  GetGameObject().SetActive(false);
}

}  // namespace airtime
