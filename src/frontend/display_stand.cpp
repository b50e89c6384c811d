/*
 * Builds the plinth once, as a child of this object, so the turn applied each frame carries it
 * along with everything else placed below.
 */
#include "frontend/display_stand.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/present/render/mesh_renderer.h"

namespace airtime {

void DisplayStand::Describe(TypeBuilder<DisplayStand>& t) {
  t.Field("degreesPerSecond", &DisplayStand::degreesPerSecond);
  t.Field("plinthRadius", &DisplayStand::plinthRadius);
  t.Field("plinthColor", &DisplayStand::plinthColor);
}

void DisplayStand::Awake() {
  GameObject* plinth = GetGameObject().GetScene()->CreateObject("Plinth", &GetTransform());
  plinth->GetTransform().SetLocalPosition({0, -0.1f, 0});
  // The radius is doubled into a width: the default 3.2 gives 6.4.
  plinth->GetTransform().SetLocalScale({plinthRadius * 2, 0.2f, plinthRadius * 2});
  plinth->AddComponent<MeshRenderer>(MeshKind::Cylinder, plinthColor);
}

// Scaling by the frame's seconds keeps the speed independent of frame rate: 20 degrees a second is
// a full turn in 18.
void DisplayStand::Update() { GetTransform().Rotate({0, degreesPerSecond * Time::UnscaledDeltaTime(), 0}); }

}  // namespace airtime
