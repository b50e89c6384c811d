#pragma once
// The ghost car: a look-alike of each vehicle without physics (built by the course tool), one of
// which replays a recorded run in step with the level's clock. The player's best run on this level
// with this vehicle when there is one, else the developer's run shipped with the level. Shown
// while the "GhostEnabled" preference is 1 (the default).

#include <optional>
#include <vector>

#include "gameplay/records/ghost_recording.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class VehicleController;

// Poses one ghost object: its transform, and its wheel children (named as the vehicle's wheel
// models) turned by their spin and steering. The same code places the ghost and the replay car.
class GhostBody {
 public:
  void Bind(GameObject* ghost, const VehicleController* car);
  void Place(const GhostPose& pose);
  // Multiplies the alpha of every material under the ghost: translucent ghost, solid replay car.
  void SetAlpha(float alpha);
  GameObject* Object() const { return ghost_.Get(); }

 private:
  Ref<GameObject> ghost_;
  std::vector<Ref<Transform>> wheels_;  // in the vehicle's wheel order
};

class GhostCar final : public Component {
 public:
  static void Describe(TypeBuilder<GhostCar>& t);
  const char* TypeName() const override { return "GhostCar"; }
  bool PresentationOnly() const override { return true; }

  static constexpr const char* kPreference = "GhostEnabled";
  static bool Enabled();

  std::vector<Ref<GameObject>> ghosts;  // by vehicle index
  float alpha = 0.35f;
  // The ghost's alpha now: `alpha`, less while it is close to the player's car.
  float ShownAlpha() const { return shownAlpha_; }

  bool Playing() const { return recording_.has_value(); }
  bool FromDeveloper() const { return fromDeveloper_; }
  const GhostRecording* Recording() const { return recording_ ? &*recording_ : nullptr; }
  GhostBody& Body() { return body_; }
  // While the replay shows a run on the ghost's body, the ghost leaves it alone.
  void Suspend(bool suspended) {
    suspended_ = suspended;
    if (!suspended) shownAlpha_ = -1;  // the replay showed it solid: fade it afresh
  }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // Once the run's recorder has started: picks the recording and shows its ghost.
  void Begin();
  void FadeNearThePlayer();

  bool begun_ = false;
  bool suspended_ = false;
  std::optional<GhostRecording> recording_;
  GhostBody body_;
  bool fromDeveloper_ = false;
  float shownAlpha_ = 0;
};

}  // namespace airtime
