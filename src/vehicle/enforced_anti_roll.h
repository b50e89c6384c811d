#pragma once
// Rights the player vehicle during long jumps so that it lands on its wheels. It counts how long
// all wheels have been off the ground; once that passes airTimeRequiredForActivation with the nose
// more than 10 degrees off level (or on demand through FixRotation), a routine runs once per frame
// until the predicted landing: it holds the spin at zero and turns the vehicle, a little more each
// frame, towards the slope of the ground below.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class VehicleController;

class EnforcedAntiRoll final : public Component {
 public:
  static void Describe(TypeBuilder<EnforcedAntiRoll>& t);
  const char* TypeName() const override { return "EnforcedAntiRoll"; }

  Ref<VehicleController> playerCar;  // found on the same object at start
  int32_t groundLayer = 0;           // layer mask of the ground the landing ray looks for
  bool fixAutomatically = false;
  float airTimeRequiredForActivation = 0;  // seconds
  float airTime = 0;                       // seconds all wheels have been off the ground without a break
  bool fixingRot = false;                  // the righting routine is running

  // No wheel touches the ground (also true for a vehicle without wheels).
  bool IsInAir() const;
  // Starts the righting now, unless it starts by itself or is already running.
  void FixRotation();

  // The righting routine's own clock and its latest estimate of the time to landing, in seconds.
  float ElapsedTime() const { return elapsedTime_; }
  float TimeToLand() const { return timeToLand_; }

  // Euler pitch and roll (degrees) that line a vehicle at `position`, facing `forward` with its
  // right side towards `right`, up with ground whose surface normal is `normal`.
  struct GroundAngles {
    float pitch = 0;
    float roll = 0;
  };
  static GroundAngles GroundTargets(const Vector3& position, const Vector3& forward, const Vector3& right,
                                    const Vector3& normal);
  // How far one pass turns (as a limit in degrees and as the blend towards the targets):
  // elapsed over the time to landing, and 0 when the vehicle is already on the ground (both 0).
  static float PassLimit(float elapsedTime, float timeToLand);
  // The nose is more than 10 degrees above or below level.
  static bool NoseTilted(float eulerX);

 protected:
  void Start() override;
  void Update() override;

 private:
  Routine FixRotationCoroutine();
  void RightingPass(VehicleController& vehicle);
  float ProbeDepth(const VehicleController& vehicle);

  float elapsedTime_ = 0;
  float timeToLand_ = 0;
  bool reportedMissingWheels_ = false;
};

}  // namespace airtime
