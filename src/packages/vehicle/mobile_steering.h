#pragma once
// How the player steers on a touch screen. One setting for the whole process, kept in memory only.

#include <cstdint>

#include "platform/scene/enum_names.h"

namespace airtime {

enum class MobileSteeringMode : int32_t {
  TouchButtons,   // on-screen left / right and pedal buttons
  SteeringWheel,  // an on-screen wheel turned with a finger
  Tilt,           // tilting the device
};

template <>
struct EnumNames<MobileSteeringMode> {
  static constexpr EnumName<MobileSteeringMode> kEntries[] = {{MobileSteeringMode::TouchButtons, "TouchButtons"},
                                                              {MobileSteeringMode::SteeringWheel, "SteeringWheel"},
                                                              {MobileSteeringMode::Tilt, "Tilt"}};
};

class MobileSteering {
 public:
  static MobileSteeringMode Mode();
  static void SetMode(MobileSteeringMode mode);
};

}  // namespace airtime
