#pragma once
// A label that always shows the coin balance, refreshed late in every frame, so a purchase, a
// reward or a reset anywhere shows at once on every screen that carries one.

#include "platform/core/component.h"
#include "platform/present/ui/text.h"
#include "platform/scene/reflection.h"

namespace airtime {

class CoinBalance final : public Component {
 public:
  static void Describe(TypeBuilder<CoinBalance>& t);
  const char* TypeName() const override { return "CoinBalance"; }

  Ref<Text> label;  // the Text on this object when not set

 protected:
  void LateUpdate() override;
};

}  // namespace airtime
