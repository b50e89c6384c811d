#include "packages/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/raycast_vehicle.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/reflection.h"

namespace airtime {
namespace {

Ref<VehicleController> gActivePlayer;

const char* const kWheelNames[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

// Below this speed (m/s) a throttle against the motion already drives the other way.
constexpr float kReverseSwitchSpeed = 1.0f;

}  // namespace

void VehicleController::Describe(TypeBuilder<VehicleController>& t) {
  t.Field("tuning", &VehicleController::tuning);
  t.Field("canControl", &VehicleController::canControl);
  t.Field("isPlayer", &VehicleController::isPlayer);
}

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

VehicleController* VehicleController::ActivePlayer() {
  VehicleController* v = gActivePlayer.Get();
  return v && v->IsActiveAndEnabled() ? v : nullptr;
}

void VehicleController::SetBrakeInput(float brake) {
  heldBrake_ = Clamp01(brake);
  heldBrakeFrame_ = Time::FrameCount();
}

float VehicleController::HeldBrake() const { return Time::FrameCount() <= heldBrakeFrame_ + 1 ? heldBrake_ : 0.0f; }

Rigidbody* VehicleController::GetRigidbody() const { return GetGameObject().GetComponent<Rigidbody>(); }

const VehicleWheel* VehicleController::FirstLeftWheel(bool steering) const {
  for (const VehicleWheel& w : wheels_)
    if (w.Config().steers == steering && w.Config().position.x < 0) return &w;
  return nullptr;
}

const VehicleWheel* VehicleController::FrontLeftWheel() const { return FirstLeftWheel(true); }
const VehicleWheel* VehicleController::RearLeftWheel() const { return FirstLeftWheel(false); }

bool VehicleController::IsGrounded() const {
  return std::any_of(wheels_.begin(), wheels_.end(), [](const VehicleWheel& w) { return w.IsGrounded(); });
}

float VehicleController::ForwardSpeed() const {
  if (vehicle_) return vehicle_->ForwardSpeed();
  Rigidbody* rb = GetRigidbody();
  return rb ? glm::dot(rb->Velocity(), GetTransform().Forward()) : 0.0f;
}

void VehicleController::Awake() {
  if (!GetRigidbody())
    Log::Error("VehicleController on '" + GetGameObject().Path() +
               "' needs a Rigidbody on the same object; the vehicle will not drive");
}

void VehicleController::OnEnable() {
  Build();
  if (isPlayer) gActivePlayer = this;
}

void VehicleController::OnDisable() {
  Teardown();
  if (gActivePlayer.Get() != this) return;
  gActivePlayer = nullptr;
  // Another enabled player vehicle takes over.
  for (VehicleController* other : GetGameObject().GetScene()->GetEngine().FindObjectsOfType<VehicleController>())
    if (other != this && other->isPlayer) gActivePlayer = other;
}

void VehicleController::ApplyTuning() {
  if (!IsActiveAndEnabled()) return;
  Teardown();
  Build();
}

void VehicleController::Build() {
  Rigidbody* rb = GetRigidbody();
  if (!rb) return;
  rb->SetMass(tuning.mass);
  rb->SetCenterOfMass({0, tuning.centerOfMassHeight, 0});

  SuspensionSettings suspension;
  suspension.stiffness = tuning.suspensionStiffness;
  suspension.compressionDamping = tuning.suspensionCompression;
  suspension.relaxationDamping = tuning.suspensionRelaxation;
  suspension.maxForce = tuning.maxSuspensionForce;
  suspension.frictionSlip = tuning.frictionSlip;
  suspension.rollInfluence = tuning.rollInfluence;
  suspension.groundLayers = static_cast<LayerMask>(tuning.groundLayers);
  std::vector<WheelSettings> settings;
  for (const WheelConfig& w : tuning.wheels)
    settings.push_back({w.position, tuning.wheelRadius, tuning.suspensionRestLength, w.steers});
  vehicle_ = std::make_unique<RaycastVehicle>(*rb, suspension, std::move(settings));

  Scene& scene = *GetGameObject().GetScene();
  wheels_.clear();
  for (size_t i = 0; i < tuning.wheels.size(); ++i) {
    WheelConfig& config = tuning.wheels[i];
    if (!config.visual) {
      std::string name = i < std::size(kWheelNames) ? kWheelNames[i] : "Wheel" + std::to_string(i);
      Transform* existing = GetTransform().Find(name);
      config.visual = existing ? existing : &scene.CreateObject(name, &GetTransform())->GetTransform();
    }
    wheels_.emplace_back(config, WheelCollider(vehicle_.get(), static_cast<int>(i)), config.visual.Get());
  }
  PlaceWheelModels();
}

void VehicleController::Teardown() {
  wheels_.clear();
  vehicle_.reset();
}

void VehicleController::FixedUpdate() {
  if (!vehicle_) return;
  const float dt = Time::FixedDeltaTime();
  // The wheels' rays and the contacts are those of the step just taken.
  telemetry_.Record(Sample(), dt);
  VehicleControls in = canControl && input_ ? input_->Read(*this) : VehicleControls{};
  const float throttle = Clamp(in.throttle, -1, 1);
  const float steering = Clamp(in.steering, -1, 1);
  float brake = std::max(Clamp01(in.brake), HeldBrake());

  // Throttle against the motion brakes until the car nearly stands, then drives the other way.
  const float speed = vehicle_->ForwardSpeed();
  float drive = 0;
  if (throttle > 0) {
    if (speed < -kReverseSwitchSpeed)
      brake = std::max(brake, throttle);
    else if (speed < tuning.maxSpeed)
      drive = throttle;
  } else if (throttle < 0) {
    if (speed > kReverseSwitchSpeed)
      brake = std::max(brake, -throttle);
    else if (speed > -tuning.maxReverseSpeed)
      drive = throttle;
  }
  // Bullet lets a driving wheel ignore its brake, so braking cuts the engine.
  if (brake > 0) drive = 0;

  int driven = 0, handbraked = 0;
  for (const WheelConfig& w : tuning.wheels) {
    driven += w.driven ? 1 : 0;
    handbraked += w.handbrake ? 1 : 0;
  }
  const float engine = drive * (drive > 0 ? tuning.engineForce : tuning.reverseForce) / std::max(driven, 1);
  const int count = static_cast<int>(tuning.wheels.size());
  const float perWheelBrake =
      (brake * tuning.brakeForce + (drive == 0 ? tuning.rollingResistance : 0)) / std::max(count, 1);

  const float speedShare = Clamp01(std::fabs(speed) / std::max(tuning.maxSpeed, 1.0f));
  const float steerLimit = Lerp(tuning.maxSteerAngle, tuning.highSpeedSteerAngle, speedShare);
  steerAngle_ = MoveTowards(steerAngle_, steering * steerLimit, tuning.steerSpeed * dt);

  for (int i = 0; i < count; ++i) {
    const WheelConfig& w = tuning.wheels[i];
    const bool locked = in.handbrake && w.handbrake;
    vehicle_->SetEngineForce(i, w.driven && !locked ? engine : 0.0f);
    vehicle_->SetBrakeForce(i, perWheelBrake + (locked ? tuning.handbrakeForce / std::max(handbraked, 1) : 0.0f));
    vehicle_->SetSteering(i, w.steers ? steerAngle_ : 0.0f);
  }
  appliedBrake_ = brake;
  appliedThrottle_ = throttle;
  appliedSteering_ = steering;
}

VehicleSample VehicleController::Sample() const {
  VehicleSample s;
  s.wheels = vehicle_->WheelCount();
  Vector3 normals{0, 0, 0};
  for (int i = 0; i < s.wheels; ++i) {
    if (!vehicle_->IsGrounded(i)) continue;
    ++s.groundedWheels;
    s.slip = std::max(s.slip, vehicle_->WheelSlip(i));
    normals += vehicle_->GroundNormal(i);
  }
  if (s.groundedWheels > 0) s.groundNormal = glm::normalize(normals);
  const Transform& t = GetTransform();
  s.position = t.Position();
  s.up = t.Up();
  s.forward = t.Forward();
  if (Rigidbody* rb = GetRigidbody()) s.velocity = rb->Velocity();
  s.bodyContact = vehicle_->ChassisTouching();
  return s;
}

void VehicleController::LateUpdate() { PlaceWheelModels(); }

void VehicleController::PlaceWheelModels() {
  for (size_t i = 0; i < wheels_.size(); ++i) {
    Transform* model = wheels_[i].GetTransform();
    if (!model) continue;
    model->SetLocalPosition(vehicle_->WheelLocalPosition(static_cast<int>(i)));
    model->SetLocalRotation(vehicle_->WheelLocalRotation(static_cast<int>(i)));
  }
}

}  // namespace airtime
