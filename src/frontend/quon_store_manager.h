#pragma once
// The coin store panel: fills each item's button with its name, price (or "OWNED", or the count
// left) and icon, keeps the balance label current every frame, and sells: an item button asks
// first what the item costs and gives (OfferItem), the purchase takes the price off the balance and
// grants the item into the inventory. An owned item is never sold twice. Opening the panel is the
// scene activating its object; closing goes through CloseStore. Opening and closing are logged.

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/confirm_dialog.h"
#include "platform/core/component.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/sprite.h"
#include "platform/present/ui/text.h"
#include "platform/scene/reflection.h"

namespace airtime {

// An item sold for coins. Its button has direct children "Name" and "Price" (texts) and "Icon"
// (an image). `ItemKey` names what it grants (store_items.h), `AmountToGive` how many: 1 for a
// paint or decal, the number of levels for a trail.
struct VirtualItem {
  static void Describe(TypeBuilder<VirtualItem>& t);

  std::string Name;
  std::string ItemKey;
  int32_t Price = 0;
  int32_t AmountToGive = 0;
  SpritePtr Icon;
  Ref<Button> ItemButton;
};

class Quon_StoreManager final : public Component {
 public:
  static void Describe(TypeBuilder<Quon_StoreManager>& t);
  const char* TypeName() const override { return "Quon_StoreManager"; }

  Ref<Text> Coins;  // balance label
  std::vector<VirtualItem> VirtualItems;
  Ref<ConfirmDialog> Dialog;  // asks before a purchase and tells what happened; optional

  // An item button's click: asks to buy the item (cost, what it gives, the balance after), says how
  // many coins are missing, or offers to put an owned item on or take it off.
  void OfferItem(int32_t id);
  // Buys the item when it is not owned already and the balance allows: takes the price, grants the
  // item (the inventory is written before the save, so a purchase is never paid for and lost).
  void PurchaseVirtualItem(int32_t id);
  bool CoinsCheck(int32_t amount) const;
  void UpdateCoins();
  void CloseStore();
  void InitializeStore();
  // The price labels again: "OWNED", "IN USE" or the price with the count still held.
  void RefreshItems();

 private:
  const VirtualItem* Item(int32_t id) const;
  void ToggleWorn(const VirtualItem& item);

 protected:
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
};

}  // namespace airtime
