#pragma once
// What the vehicle's effect components share: the vehicle they watch, the particle system and skid
// marks they feed (on the same object), and where a wheel meets the ground.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace airtime {

class ParticleSystem;
class SkidMarks;
class VehicleController;
class VehicleWheel;

// False in headless runs: no one sees effects there, so they cost nothing.
bool EffectsShown();

// The components on `self`'s object; null (logged once per component) when missing.
VehicleController* EffectVehicle(Component& self);
ParticleSystem* EffectParticles(Component& self);
SkidMarks* EffectSkidMarks(Component& self);

// The point under a wheel where its tyre touches the ground, and the axle direction, in the world.
Vector3 WheelContact(const VehicleWheel& wheel, const Vector3& up);
Vector3 WheelAxle(const VehicleWheel& wheel);

}  // namespace airtime
