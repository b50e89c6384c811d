/*
 * Reacts to what the player vehicle touches, chosen by the other object's tag. Start caches the
 * vehicle and its body and sets the first respawn place, which checkpoints then overwrite. A
 * "GameOver" zone and the revive button both go through RequestRespawn, which leaves the decision
 * about revives to GameManager. A finish point reports its objective and raises the braking flag,
 * which Update acts on every frame until a timed call clears it.
 */
#include "vehicle/collisoin_check.h"

#include <string>

#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/present/audio/audio_source.h"
#include "platform/scene/reflection.h"
#include "state/game_manager.h"

namespace airtime {
namespace {

constexpr Vector3 kStartPlace{0, 1.1f, 3.5f};
constexpr float kControlDelay = 7.0f;  // seconds of game time before the player drives
constexpr float kFinishBrakeTime = 2.0f;
constexpr Vector3 kPropKick{0, 1000, 0};
constexpr int kMegaRampMode = 2;

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

void COllisoinCheck::Describe(TypeBuilder<COllisoinCheck>& t) {
  t.Field("force", &COllisoinCheck::force);
  t.Field("MegaRampModeInitPos", &COllisoinCheck::MegaRampModeInitPos);
  t.Field("last_checkpoint_position", &COllisoinCheck::last_checkpoint_position);
  t.Field("last_checkpoint_rotation", &COllisoinCheck::last_checkpoint_rotation);
  t.Field("braking", &COllisoinCheck::braking);
  t.Field("car", &COllisoinCheck::car);
  t.Field("checkpoint_sfx", &COllisoinCheck::checkpoint_sfx);
  t.Field("boost_sfx", &COllisoinCheck::boost_sfx);
  t.Field("rb", &COllisoinCheck::rb);
  t.Operation("can_control_delay", &COllisoinCheck::can_control_delay);
  t.Operation("brakingfalse", &COllisoinCheck::brakingfalse);
  t.Operation("revive_btn", &COllisoinCheck::revive_btn);
}

void COllisoinCheck::Start() {
  car = GetGameObject().GetComponent<VehicleController>();
  rb = GetGameObject().GetComponent<Rigidbody>();
  if (!car || !rb)
    Log::Error("COllisoinCheck on '" + GetGameObject().Path() +
               "' needs a VehicleController and a Rigidbody on the same object");

  // Replaces any position the scene gave this field. In mode 2 the start object's position takes
  // over, and if that object is missing this value stays.
  last_checkpoint_position = kStartPlace;
  if (GameManager::Instance().CurrentMode == kMegaRampMode) {
    if (GameObject* start = MegaRampModeInitPos.Get())
      last_checkpoint_position = start->GetTransform().Position();
    else
      Log::Error("COllisoinCheck on '" + GetGameObject().Path() +
                 "': MegaRampModeInitPos is not set; respawns before the first checkpoint use the start place");
  }
  Invoke("can_control_delay", kControlDelay, [this] { can_control_delay(); });
}

void COllisoinCheck::can_control_delay() {
  // Seven seconds pass before this runs, so the handle is asked again in case the vehicle is gone.
  VehicleController* vehicle = car.Get();
  if (!vehicle) return;
  Log::Info(BoolText(vehicle->canControl));
  vehicle->canControl = true;
  Log::Info(BoolText(vehicle->canControl));
}

void COllisoinCheck::brakingfalse() { braking = false; }

void COllisoinCheck::Update() {
  if (!braking) return;
  // The vehicle holds a brake request only through the next frame, so it is renewed every frame.
  if (VehicleController* vehicle = car.Get()) vehicle->SetBrakeInput(1);
  // Set once: setting the same drag again would rebuild the body's mass settings every frame.
  if (Rigidbody* body = rb.Get(); body && body->Drag() != 1) body->SetDrag(1);
}

void COllisoinCheck::OnTriggerEnter(const Contact& contact) {
  if (!contact.other) return;
  // Held as a handle: the level controller may deactivate or destroy the zone during the call.
  Ref<GameObject> other = contact.other;
  if (other->CompareTag("FinishPoint")) ReachFinishPoint(*other);
  if (!other) return;
  if (other->CompareTag("CheckPoint"))
    TakeCheckPoint(*other);
  else if (other->CompareTag("Boost"))
    Boost();
  else if (other->CompareTag("GameOver"))
    RequestRespawn();
}

void COllisoinCheck::OnCollisionEnter(const Contact& contact) {
  if (!contact.other || !contact.other->CompareTag("Props")) return;
  Rigidbody* prop = contact.other->GetComponent<Rigidbody>();
  if (!prop) {
    Log::Error("COllisoinCheck on '" + GetGameObject().Path() + "': the prop '" + contact.other->Path() +
               "' has no Rigidbody to push");
    return;
  }
  // Force mode takes the prop's mass into account, so light props jump higher: a force of 1000
  // accelerates a mass of 10 by 100, but a mass of 100 only by 10.
  prop->AddForce(kPropKick, ForceMode::Force);
}

void COllisoinCheck::ReachFinishPoint(GameObject& finish) {
  // The reference alone would dangle if the zone were destroyed inside TaskComplete, so a handle
  // is taken first and asked again afterwards.
  Ref<GameObject> keep = &finish;
  GameManager::Instance().TaskComplete();
  if (GameObject* point = keep.Get()) {
    // The effect must be the finish point's first child, so the order of children in the scene
    // matters.
    if (Transform* effect = point->GetTransform().GetChild(0))
      effect->Owner().SetActive(true);
    else
      Log::Error("COllisoinCheck on '" + GetGameObject().Path() + "': the finish point '" + point->Path() +
                 "' has no child to show as its effect");
  }
  braking = true;
  Invoke("brakingfalse", kFinishBrakeTime, [this] { brakingfalse(); });
}

void COllisoinCheck::TakeCheckPoint(GameObject& checkpoint) {
  // Position and rotation are stored together, so a respawn also faces the way the checkpoint
  // does. Deactivating the checkpoint afterwards keeps it from being taken again.
  last_checkpoint_position = checkpoint.GetTransform().Position();
  last_checkpoint_rotation = checkpoint.GetTransform().Rotation();
  checkpoint.SetActive(false);
  PlaySound(checkpoint_sfx, "checkpoint_sfx");
}

// With a mass of 1200 and a `force` of 0.01 the acceleration is 12 along the vehicle's forward
// axis. The default `force` of 0 gives no push, though the sound still plays.
void COllisoinCheck::Boost() {
  Rigidbody* body = GetGameObject().GetComponent<Rigidbody>();
  if (!body) return;
  // The push is scaled by the mass and applied as an acceleration, so heavier vehicles get the
  // bigger kick from the same pad; pads are tuned with that in mind.
  body->AddForce(GetTransform().Forward() * body->Mass() * force, ForceMode::Acceleration);
  PlaySound(boost_sfx, "boost_sfx");
}

// A missing source costs only the sound: callers have done their real work before coming here.
// `field` serves just to name the unset field in the log.
void COllisoinCheck::PlaySound(const Ref<AudioSource>& source, const char* field) {
  if (AudioSource* s = source.Get())
    s->Play();
  else
    Log::Error("COllisoinCheck on '" + GetGameObject().Path() + "': " + field + " is not set; no sound played");
}

Quaternion COllisoinCheck::RespawnRotation() const {
  const Quaternion& q = last_checkpoint_rotation;
  const float norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  // `norm` is the squared length, so the limit stands for a length of one millionth. The all-zero
  // value held before the first checkpoint falls below it and gives the identity, while (0, 0, 0,
  // 2) has 4 and is scaled to (0, 0, 0, 1).
  return norm > 1e-12f ? glm::normalize(q) : IdentityRotation();
}

void COllisoinCheck::RequestRespawn() {
  GameManager::Instance().check_revive_chance(last_checkpoint_position, RespawnRotation(), &GetGameObject());
}

// Pressing the button costs a revive just as a fall does, and with none left it loses the level.
void COllisoinCheck::revive_btn() { RequestRespawn(); }

}  // namespace airtime
