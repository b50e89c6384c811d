#include "packages/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/raycast_vehicle.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/reflection.h"

namespace airtime {
namespace {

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

void VehicleController::SetBrakeInput(float brake) {
  heldBrake_ = Clamp01(brake);
  heldBrakeFrame_ = Time::FrameCount();
}

float VehicleController::HeldBrake() const { return Time::FrameCount() <= heldBrakeFrame_ + 1 ? heldBrake_ : 0.0f; }

Rigidbody* VehicleController::FindRigidbody() const { return GetGameObject().GetComponent<Rigidbody>(); }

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
  if (isPlayer) activePlayer_ = this;
}

void VehicleController::OnDisable() {
  Teardown();
  if (activePlayer_.Get() != this) return;
  activePlayer_ = nullptr;
  // Another enabled player vehicle takes over.
  for (VehicleController* other : GetGameObject().GetScene()->GetEngine().FindObjectsOfType<VehicleController>())
    if (other != this && other->isPlayer) activePlayer_ = other;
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
  body_ = rb;
  applied_.assign(tuning.wheels.size(), WheelForces{});

  Scene& scene = *GetGameObject().GetScene();
  presents_ = scene.GetEngine().Presents();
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
  body_ = nullptr;
  applied_.clear();
}

void VehicleController::FixedUpdate() {
  if (!vehicle_) return;
  const float dt = Time::FixedDeltaTime();
  // The wheels' rays and the contacts are those of the step just taken.
  const VehicleSample sample = Sample();
  const int32_t landings = telemetry_.Telemetry().landingCount;
  telemetry_.Record(sample, dt);
  if (isPlayer && telemetry_.Telemetry().landingCount != landings) LogLanding();
  VehicleControls in = canControl && input_ ? input_->Read(*this) : VehicleControls{};
  const float throttle = Clamp(in.throttle, -1, 1);
  const float steering = Clamp(in.steering, -1, 1);
  in.steering = steering;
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
  // The push fades over the last engineTaper of the top speed, so the car eases into it.
  const float fade = drive > 0 && tuning.engineTaper > 0
                         ? Clamp01((1.0f - speed / std::max(tuning.maxSpeed, 1.0f)) / tuning.engineTaper)
                         : 1.0f;
  const float engine = drive * fade * (drive > 0 ? tuning.engineForce : tuning.reverseForce) / std::max(driven, 1);
  const int count = static_cast<int>(tuning.wheels.size());
  if (applied_.size() != tuning.wheels.size()) applied_.assign(tuning.wheels.size(), WheelForces{});
  const float perWheelBrake =
      (brake * tuning.brakeForce + (throttle == 0 ? tuning.rollingResistance : 0)) / std::max(count, 1);

  steerAngle_ = MoveTowards(steerAngle_, SteerTarget(in, speed, dt), tuning.steerSpeed * dt);
  GroundDrag(sample);

  for (int i = 0; i < count; ++i) {
    const WheelConfig& w = tuning.wheels[i];
    const bool locked = in.handbrake && w.handbrake;
    const WheelForces wanted{w.driven && !locked ? engine : 0.0f,
                             perWheelBrake + (locked ? tuning.handbrakeForce / std::max(handbraked, 1) : 0.0f),
                             w.steers ? steerAngle_ : 0.0f};
    // The wheel keeps what it was given: most steps hand it the same again.
    WheelForces& applied = applied_[static_cast<size_t>(i)];
    if (!applied.set || wanted.engine != applied.engine) vehicle_->SetEngineForce(i, wanted.engine);
    if (!applied.set || wanted.brake != applied.brake) vehicle_->SetBrakeForce(i, wanted.brake);
    if (!applied.set || wanted.steering != applied.steering) vehicle_->SetSteering(i, wanted.steering);
    applied = wanted;
    applied.set = true;
  }
  appliedBrake_ = brake;
  appliedThrottle_ = throttle;
  appliedSteering_ = steering;
}

float VehicleController::SteerLimit(float speed) const {
  const float speedShare = Clamp01(std::fabs(speed) / std::max(tuning.maxSpeed, 1.0f));
  return Lerp(tuning.maxSteerAngle, tuning.highSpeedSteerAngle, speedShare);
}

float VehicleController::KeySteerLimit(float speed) const {
  // Full key = the lock that corners at digitalCornering at this speed (a bicycle model).
  float wheelbase = 0;
  for (const WheelConfig& a : tuning.wheels)
    for (const WheelConfig& b : tuning.wheels) wheelbase = std::max(wheelbase, a.position.z - b.position.z);
  const float limit = SteerLimit(speed);
  if (wheelbase <= 0 || std::fabs(speed) <= 1) return limit;
  return std::min(limit, std::atan(wheelbase * tuning.digitalCornering / (speed * speed)) * kRadToDeg);
}

float VehicleController::SteerTarget(const VehicleControls& in, float speed, float dt) {
  if (!in.digitalSteering) {
    digitalSteer_ = in.steering;
    return in.steering * SteerLimit(speed);
  }
  // Towards the key: builds up while held, comes back faster when let go or reversed.
  const bool building = in.steering != 0 && in.steering * digitalSteer_ >= 0;
  digitalSteer_ =
      MoveTowards(digitalSteer_, in.steering, (building ? tuning.digitalSteerIn : tuning.digitalSteerOut) * dt);
  return digitalSteer_ * KeySteerLimit(speed);
}

// On the ground, along the road: linear drag on the body (a finish point leaves some) would cap the car
// at a crawl, so the engine makes up for it and the car keeps its pace; speed above the top speed (a
// boost, a downhill run) bleeds off gently. In the air nothing is added: the body's drag acts as it is.
void VehicleController::GroundDrag(const VehicleSample& sample) {
  Rigidbody* rb = GetRigidbody();
  if (!rb || sample.groundedWheels == 0) return;
  // The sample was taken this step, before anything moved the body.
  const Vector3 v = sample.velocity;
  const Vector3 up = sample.up;
  const Vector3 along = v - up * glm::dot(v, up);
  const float speed = glm::length(along);
  if (speed < 0.01f) return;
  // Bullet damps the velocity before it adds the step's forces: this puts back what the drag took.
  const float dt = Time::FixedDeltaTime();
  float perSecond = tuning.holdPaceOnGround ? rb->Drag() / (1.0f + rb->Drag() * dt) : 0.0f;
  if (speed > tuning.maxSpeed) perSecond -= tuning.overspeedDrag * (speed - tuning.maxSpeed) / speed;
  const float share = static_cast<float>(sample.groundedWheels) / static_cast<float>(sample.wheels);
  rb->AddForce(along * (rb->Mass() * perSecond * share));
}

void VehicleController::LogLanding() const {
  const VehicleTelemetry& t = telemetry_.Telemetry();
  char line[160];
  std::snprintf(line, sizeof line, "Landing: %.1f s in the air over %.1f m, %.1f m/s into the ground, %s",
                t.lastFlightTime, t.lastFlightDistance, t.lastLandingSpeed, t.lastLandingClean ? "upright" : "tilted");
  Log::Info(line);
}

VehicleSample VehicleController::Sample() const {
  VehicleSample s;
  s.wheels = vehicle_->WheelCount();
  Vector3 normals{0, 0, 0};
  for (int i = 0; i < s.wheels; ++i) {
    const RaycastVehicle::Contact contact = vehicle_->WheelContact(i);
    if (!contact.grounded) continue;
    ++s.groundedWheels;
    s.slip = std::max(s.slip, contact.slip);
    normals += contact.normal;
  }
  if (s.groundedWheels > 0) s.groundNormal = glm::normalize(normals);
  const Transform& t = GetTransform();
  s.position = t.Position();
  // Up and Forward of the transform, from one look-up of its rotation.
  const Quaternion rotation = t.Rotation();
  s.up = rotation * Vectors::Up;
  s.forward = rotation * Vectors::Forward;
  if (Rigidbody* rb = GetRigidbody()) s.velocity = rb->Velocity();
  s.bodyContact = vehicle_->ChassisTouching();
  return s;
}

void VehicleController::LateUpdate() {
  // Wheel models are only looked at; with nothing drawn they stay where the build put them, and
  // the base version takes the car out of the late-update walk for good.
  if (!presents_) return Component::LateUpdate();
  PlaceWheelModels();
}

void VehicleController::PlaceWheelModels() {
  for (size_t i = 0; i < wheels_.size(); ++i) {
    Transform* model = wheels_[i].GetTransform();
    if (!model) continue;
    model->SetLocalPosition(vehicle_->WheelLocalPosition(static_cast<int>(i)));
    model->SetLocalRotation(vehicle_->WheelLocalRotation(static_cast<int>(i)));
  }
}

}  // namespace airtime
