/*
 * Shows the driven vehicle's speed as a number and a bar, both falling to zero when there is no
 * vehicle.
 */
#include "gameplay/hud/hud_speedometer.h"

#include <cmath>
#include <string>

#include "gameplay/hud/hud_sources.h"
#include "packages/vehicle/vehicle_controller.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/text.h"
#include "platform/scene/reflection.h"

namespace airtime {

void HudSpeedometer::Describe(TypeBuilder<HudSpeedometer>& t) {
  t.Field("label", &HudSpeedometer::label);
  t.Field("bar", &HudSpeedometer::bar);
  t.Field("fullScale", &HudSpeedometer::fullScale);
}

int HudSpeedometer::Kmh(float metresPerSecond) {
  // The absolute value makes reversing read as a positive speed: -10 m/s shows 36.
  return static_cast<int>(std::lround(std::abs(metresPerSecond) * 3.6f));
}

void HudSpeedometer::LateUpdate() {
  VehicleController* car = hud::DrivenVehicle();
  float speed = car ? car->Telemetry().speed : 0.0f;
  hud::SetText(label.Get(), std::to_string(Kmh(speed)));
  // At the default fullScale, 25 m/s fills half the bar; a fullScale of 0 or less leaves it empty
  // instead of dividing by zero.
  if (Image* fill = bar.Get()) fill->SetFillAmount(fullScale > 0 ? speed / fullScale : 0);
}

}  // namespace airtime
