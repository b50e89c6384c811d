/*
 * Finds the components that the vehicle effects read from or feed by searching the calling
 * component's own game object, and turns a wheel's transform into world-space contact and axle
 * vectors. The three lookups share one template, which returns null when nothing is found, so
 * callers test the result before use.
 */
#include "vehicle/effects/effect_sources.h"

#include <mutex>
#include <set>
#include <string>

#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/present/render/particle_system.h"
#include "platform/present/render/skid_marks.h"

namespace airtime {
namespace {

template <typename C>
C* Sibling(Component& self, const char* what) {
  C* found = self.GetGameObject().GetComponent<C>();
  if (found) return found;
  // Once per component and kind: an effect without its source stays quiet after saying so.
  static std::mutex mutex;
  static std::set<std::pair<const Component*, std::string>> reported;
  std::lock_guard lock(mutex);
  // insert() gives true in .second only for a new pair, so an effect that asks every frame logs
  // once; the lock covers both the test and the write.
  if (reported.insert({&self, what}).second)
    Log::Error(std::string(self.TypeName()) + " on '" + self.GetGameObject().Path() + "': no " + what +
               " on the same object; the effect is not shown");
  return nullptr;
}

}  // namespace

bool EffectsShown() {
  Engine* engine = Engine::CurrentOrNull();
  return engine && !engine->Headless();
}

VehicleController* EffectVehicle(Component& self) { return Sibling<VehicleController>(self, "VehicleController"); }
ParticleSystem* EffectParticles(Component& self) { return Sibling<ParticleSystem>(self, "ParticleSystem"); }
SkidMarks* EffectSkidMarks(Component& self) { return Sibling<SkidMarks>(self, "SkidMarks"); }

Vector3 WheelContact(const VehicleWheel& wheel, const Vector3& up) {
  Transform* t = wheel.GetTransform();
  // A wheel without a transform is treated as centred on the world origin.
  Vector3 centre = t ? t->Position() : Vector3{0, 0, 0};
  return centre - up * wheel.Radius();
}

Vector3 WheelAxle(const VehicleWheel& wheel) {
  Transform* t = wheel.GetTransform();
  return t ? t->Right() : Vector3{1, 0, 0};
}

}  // namespace airtime
