#pragma once
// The coin store panel: fills each item's button with its name, price and icon, keeps the balance
// label current every frame, takes an item's price off the balance and saves. Opening the panel is
// the scene activating its object; closing goes through CloseStore. Opening and closing are logged.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/sprite.h"
#include "platform/present/ui/text.h"
#include "platform/scene/reflection.h"

namespace airtime {

// An item sold for coins. Its button has direct children "Name" and "Price" (texts) and "Icon"
// (an image). `ItemKey` and `AmountToGive` describe a grant that nothing defines yet.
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

  void PurchaseVirtualItem(int32_t id);
  bool CoinsCheck(int32_t amount) const;
  void UpdateCoins();
  void CloseStore();
  void InitializeStore();

 protected:
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
};

}  // namespace airtime
