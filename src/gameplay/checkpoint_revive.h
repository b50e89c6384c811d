#pragma once
// What the level controller's revive command needs of the player vehicle: the track-trigger
// component on it (COllisoinCheck) implements this, so the command reaches it without the gameplay
// library knowing the vehicle behaviours.

namespace airtime {

class CheckpointRevive {
 public:
  virtual ~CheckpointRevive() = default;
  // Puts the vehicle back at its last checkpoint through GameManager.check_revive_chance.
  virtual void revive_btn() = 0;
};

}  // namespace airtime
