/*
 * Holds the touch steering mode in one process-wide variable, TouchButtons until SetMode changes
 * it.
 */
#include "packages/vehicle/mobile_steering.h"

namespace airtime {
namespace {
MobileSteeringMode gMode = MobileSteeringMode::TouchButtons;
}

MobileSteeringMode MobileSteering::Mode() { return gMode; }
void MobileSteering::SetMode(MobileSteeringMode mode) { gMode = mode; }

}  // namespace airtime
