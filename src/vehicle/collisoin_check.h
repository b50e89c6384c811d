#pragma once
// The player vehicle's track triggers: finish points count objectives and brake the vehicle for two
// seconds, checkpoints become the respawn place, boost pads push it forward, a fall into a
// "GameOver" zone respawns it (or loses the level once the revives are gone), and loose props it
// hits are knocked upwards. Control is handed to the player seven seconds after the start.

#include "gameplay/checkpoint_revive.h"
#include "platform/core/component.h"
#include "platform/core/contact.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class AudioSource;
class GameObject;
class Rigidbody;
class VehicleController;

class COllisoinCheck final : public Component, public CheckpointRevive {
 public:
  static void Describe(TypeBuilder<COllisoinCheck>& t);
  const char* TypeName() const override { return "COllisoinCheck"; }

  float force = 0;                      // boost pad strength
  Ref<GameObject> MegaRampModeInitPos;  // respawn place before the first checkpoint in mode 2
  Vector3 last_checkpoint_position{0, 0, 0};
  Quaternion last_checkpoint_rotation{0, 0, 0, 0};  // no orientation until a checkpoint is taken
  bool braking = false;                             // braking after a finish point
  Ref<VehicleController> car;
  Ref<AudioSource> checkpoint_sfx;
  Ref<AudioSource> boost_sfx;
  Ref<Rigidbody> rb;

  void can_control_delay();
  void brakingfalse();
  // The level controller's revive command: back to the last checkpoint, or the level is lost.
  void revive_btn() override;

  // The orientation a respawn gives: the last checkpoint's, or upright before any checkpoint.
  Quaternion RespawnRotation() const;

 protected:
  void Start() override;
  void Update() override;
  void OnTriggerEnter(const Contact& contact) override;
  void OnCollisionEnter(const Contact& contact) override;

 private:
  void ReachFinishPoint(GameObject& finish);
  void TakeCheckPoint(GameObject& checkpoint);
  void Boost();
  void PlaySound(const Ref<AudioSource>& source, const char* field);
  void RequestRespawn();
};

}  // namespace airtime
