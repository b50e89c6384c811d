#pragma once
// Call-outs after a jump, for show only (no reward hangs on them): the flight's length in the air,
// "2.4 s air", as the car lands, and "clean landing" once the touchdown has settled upright on all
// wheels. From the driven vehicle's telemetry; flights shorter than `minFlight` pass silently.

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class Text;

class HudCallouts final : public Component {
 public:
  static void Describe(TypeBuilder<HudCallouts>& t);
  const char* TypeName() const override { return "HudCallouts"; }
  bool PresentationOnly() const override { return true; }

  Ref<Text> airLabel;      // "2.4 s air"
  Ref<Text> landingLabel;  // "clean landing"
  float minFlight = 0.6f;  // seconds
  float showSeconds = 2;   // how long a call-out stays up

  // "2.4 s air" for a flight of 2.4 seconds.
  static std::string AirText(float seconds);

 protected:
  void LateUpdate() override;

 private:
  int32_t seenLandings_ = -1;  // the telemetry's landing count already called out
  float since_ = 1e9f;         // game seconds since the last call-out began
  bool landingJudged_ = true;
};

}  // namespace airtime
