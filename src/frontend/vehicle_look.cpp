#include "frontend/vehicle_look.h"

#include <algorithm>
#include <optional>
#include <string>

#include "frontend/store_items.h"
#include "persistence/inventory.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/present/render/camera.h"
#include "platform/present/render/mesh_renderer.h"

namespace airtime {
namespace {

constexpr const char* kBody = "Body";
constexpr const char* kStripes = "Stripes";
constexpr size_t kPuffs = 16;
constexpr float kPuffEvery = 0.05f;  // seconds between two puffs
constexpr float kWideCameraDegrees = 12;

std::optional<ItemEffect> EquippedEffect(const char* slot) { return ItemEffectOf(Inventory::Current().Equipped(slot)); }

void AddStripe(GameObject& body, const char* name, float x, Color color) {
  GameObject* stripe = body.GetScene()->CreateObject(name, &body.GetTransform());
  // In the body's own unit box: a thin strip along its length, just over the top.
  stripe->GetTransform().SetLocalPosition({x, 0.505f, 0});
  stripe->GetTransform().SetLocalScale({0.12f, 0.01f, 1.002f});
  stripe->AddComponent<MeshRenderer>(MeshKind::Box, color);
}

}  // namespace

void VehicleLook::Describe(TypeBuilder<VehicleLook>& t) {
  t.Field("inLevel", &VehicleLook::inLevel);
  t.Operation("Refresh", &VehicleLook::Refresh);
}

void VehicleLook::Start() {
  Refresh();
  if (!inLevel) return;
  StartTrail();
  WidenCamera();
}

void VehicleLook::Refresh() { ApplyPaintAndDecal(); }

void VehicleLook::ApplyPaintAndDecal() {
  Transform* bodyTransform = GetTransform().Find(kBody);
  if (!bodyTransform) return;
  GameObject& body = bodyTransform->Owner();
  auto* renderer = body.GetComponent<MeshRenderer>();
  if (!renderer) return;
  // The model's own colour, remembered once so a paint can be taken off again.
  if (!factoryColor_) factoryColor_ = renderer->GetMaterial().GetColor();
  if (!factoryPaint_) factoryPaint_ = renderer->paintColor;
  std::optional<ItemEffect> paint = EquippedEffect("paint");
  renderer->GetMaterial().SetColor(paint ? paint->color : *factoryColor_);
  // A model body takes the paint on its "Paint" surfaces; without a bought paint, the vehicle's own.
  renderer->paintColor = paint ? paint->color : *factoryPaint_;

  std::optional<ItemEffect> decal = EquippedEffect("decal");
  Transform* stripes = bodyTransform->Find(kStripes);
  if (decal && !stripes) {
    GameObject* group = body.GetScene()->CreateObject(kStripes, bodyTransform);
    AddStripe(*group, "Left", -0.16f, decal->color);
    AddStripe(*group, "Right", 0.16f, decal->color);
  } else if (stripes) {
    stripes->Owner().SetActive(decal.has_value());
  }
}

void VehicleLook::StartTrail() {
  std::optional<ItemEffect> trail = EquippedEffect("trail");
  Inventory& inventory = Inventory::Current();
  const std::string key = inventory.Equipped("trail");
  if (!trail || !inventory.UseOne(key)) return;
  if (inventory.Count(key) == 0) inventory.Equip("trail", "");
  Inventory::Save();
  Scene* scene = GetGameObject().GetScene();
  for (size_t i = 0; i < kPuffs; ++i) {
    GameObject* puff = scene->CreateObject("TrailPuff");
    puff->AddComponent<MeshRenderer>(MeshKind::Sphere, trail->color);
    puff->SetActive(false);
    puffs_.emplace_back(puff);
  }
}

void VehicleLook::WidenCamera() { wideCamera_ = EquippedEffect("camera").has_value(); }

// The chase camera sets its lens every frame before this runs (it is made earlier in the scene), so
// the widening goes on top of whatever it set, once per frame it set something.
void VehicleLook::LateUpdate() {
  if (!wideCamera_) return;
  Camera* camera = Camera::Main();
  if (!camera || camera->fieldOfView == widened_) return;
  camera->fieldOfView += kWideCameraDegrees;
  widened_ = camera->fieldOfView;
}

void VehicleLook::Update() {
  if (puffs_.empty()) return;
  sincePuff_ += Time::DeltaTime();
  // Older puffs shrink as they age, so the trail tapers off behind the car.
  for (size_t age = 0; age < puffs_.size(); ++age) {
    const Ref<GameObject>& puff = puffs_[(nextPuff_ + age) % puffs_.size()];
    if (puff)
      puff->GetTransform().SetLocalScale(Vectors::One *
                                         (0.1f + 0.25f * static_cast<float>(age) / static_cast<float>(puffs_.size())));
  }
  if (sincePuff_ < kPuffEvery) return;
  sincePuff_ = 0;
  const Ref<GameObject>& puff = puffs_[nextPuff_];
  nextPuff_ = (nextPuff_ + 1) % puffs_.size();
  if (!puff) return;
  const Transform& car = GetTransform();
  puff->GetTransform().SetPosition(car.Position() - car.Forward() * 2.3f + Vector3{0, 0.5f, 0});
  puff->SetActive(true);
}

void VehicleLook::OnDestroy() {
  for (const Ref<GameObject>& puff : puffs_)
    if (puff) Destroy(puff.Get());
  puffs_.clear();
}

}  // namespace airtime
