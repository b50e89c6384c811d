#pragma once
// Puts what the player bought on a car: the paint in use on its "Body", racing stripes over it,
// and in a level the trail (one used up per level started) and the wider chase camera. Sits on
// the display models of vehicle selection and on every car of the gameplay scene, so the car in
// the level looks like the one chosen.

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/scene/reflection.h"

namespace airtime {

class VehicleLook final : public Component {
 public:
  static void Describe(TypeBuilder<VehicleLook>& t);
  const char* TypeName() const override { return "VehicleLook"; }

  bool inLevel = false;  // true on the gameplay cars: trail and camera apply, a trail is used up

  // Applies the inventory's paint and decal again (vehicle selection calls it after a purchase).
  void Refresh();

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  // The trail's puffs and the wider lens are for the picture alone (the paint is set in Start).
  bool PresentationOnly() const override { return true; }
  void OnDestroy() override;

 private:
  void ApplyPaintAndDecal();
  void StartTrail();
  void WidenCamera();

  std::optional<Color> factoryColor_;   // the body colour before any paint
  std::optional<Color> factoryPaint_;   // the model paint the scene gave the body (clear: the model's own)
  std::vector<Ref<GameObject>> puffs_;  // the trail's puffs, reused oldest first
  size_t nextPuff_ = 0;
  float sincePuff_ = 0;
  bool wideCamera_ = false;
  float widened_ = -1;  // the field of view this component last set
};

}  // namespace airtime
