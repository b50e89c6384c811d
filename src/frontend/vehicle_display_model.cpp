/*
 * Builds a simple car from boxes and cylinders when the component wakes. Awake reads the size and
 * colour fields once, so later changes to them do not reach the parts already made. The parts are
 * children placed in local space, with height 0 at the bottom of the wheels.
 */
#include "frontend/vehicle_display_model.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/present/render/mesh_renderer.h"

namespace airtime {
namespace {

void AddPart(GameObject& parent, const std::string& name, MeshKind kind, Color color, Vector3 position, Vector3 scale,
             Vector3 euler = {0, 0, 0}) {
  GameObject* part = parent.GetScene()->CreateObject(name, &parent.GetTransform());
  part->GetTransform().SetLocalPosition(position);
  part->GetTransform().SetLocalEulerAngles(euler);
  part->GetTransform().SetLocalScale(scale);
  part->AddComponent<MeshRenderer>(kind, color);
}

}  // namespace

void VehicleDisplayModel::Describe(TypeBuilder<VehicleDisplayModel>& t) {
  t.Field("bodyColor", &VehicleDisplayModel::bodyColor);
  t.Field("cabinColor", &VehicleDisplayModel::cabinColor);
  t.Field("bodySize", &VehicleDisplayModel::bodySize);
  t.Field("wheelRadius", &VehicleDisplayModel::wheelRadius);
}

void VehicleDisplayModel::Awake() {
  GameObject& self = GetGameObject();
  const Vector3 s = bodySize;
  const float r = wheelRadius;
  // With the default sizes the body spans heights 0.4 to 1.0, and the cabin, centred at 1.18,
  // spans 0.97 to 1.39, so it sinks slightly into the body and leaves no gap.
  AddPart(self, "Body", MeshKind::Box, bodyColor, {0, r + s.y * 0.5f, 0}, s);
  AddPart(self, "Cabin", MeshKind::Box, cabinColor, {0, r + s.y * 1.3f, -s.z * 0.1f},
          {s.x * 0.85f, s.y * 0.7f, s.z * 0.45f});
  const Color tyre = Color::FromBytes(27, 27, 31);
  const Vector3 wheelScale{r * 2, r * 0.9f, r * 2};  // the cylinder lies on its side
  const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (int i = 0; i < 4; ++i) {
    // Even indices are left and the first two are front, matching the order of names: by default i
    // = 1, WheelFR, gets x = 0.9 and z = 1.28.
    float x = (i % 2 == 0 ? -0.5f : 0.5f) * s.x;
    float z = (i < 2 ? 0.32f : -0.32f) * s.z;
    AddPart(self, names[i], MeshKind::Cylinder, tyre, {x, r, z}, wheelScale, {0, 0, 90});
  }
}

}  // namespace airtime
