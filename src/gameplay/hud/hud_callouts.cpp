/*
 * Turns a rise in the driven vehicle's landing count into two short labels. LateUpdate compares
 * the telemetry's count with the last one seen and restarts the timer since_ for a long enough
 * flight. That one timer then decides both when the landing is judged and when the labels are
 * cleared.
 */
#include "gameplay/hud/hud_callouts.h"

#include <cmath>
#include <cstdio>

#include "gameplay/hud/hud_sources.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/vehicle_telemetry.h"
#include "platform/core/time.h"
#include "platform/present/ui/text.h"
#include "platform/scene/reflection.h"

namespace airtime {

void HudCallouts::Describe(TypeBuilder<HudCallouts>& t) {
  t.Field("airLabel", &HudCallouts::airLabel);
  t.Field("landingLabel", &HudCallouts::landingLabel);
  t.Field("minFlight", &HudCallouts::minFlight);
  t.Field("showSeconds", &HudCallouts::showSeconds);
}

std::string HudCallouts::AirText(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s air", static_cast<double>(seconds));
  return text;
}

void HudCallouts::LateUpdate() {
  since_ += Time::DeltaTime();
  VehicleController* car = hud::DrivenVehicle();
  if (car) {
    const VehicleTelemetry& t = car->Telemetry();
    // Taking over the count without a call-out keeps landings made before the first look from
    // being announced.
    if (seenLandings_ < 0 || t.landingCount < seenLandings_) seenLandings_ = t.landingCount;  // a new car
    if (t.landingCount > seenLandings_) {
      seenLandings_ = t.landingCount;
      if (t.lastFlightTime >= minFlight) {
        since_ = 0;
        landingJudged_ = false;
        hud::SetText(airLabel.Get(), AirText(t.lastFlightTime));
        hud::SetText(landingLabel.Get(), "");
      }
    }
    // Whether a landing was clean is known once it has settled.
    if (!landingJudged_ && since_ >= VehicleTelemetry::kSettleTime) {
      landingJudged_ = true;
      if (t.lastLandingClean) hud::SetText(landingLabel.Get(), "clean landing");
    }
  }
  if (since_ >= showSeconds) {
    hud::SetText(airLabel.Get(), "");
    hud::SetText(landingLabel.Get(), "");
  }
}

}  // namespace airtime
