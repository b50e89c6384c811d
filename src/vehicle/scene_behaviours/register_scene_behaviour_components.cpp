/*
 * Ties each behaviour type to the name under which the registry finds it. That name is the "type"
 * text of a scene file, so changing a string here breaks the scenes that use it, and odd spellings
 * such as "CamRoate" have to stay. A behaviour added to this set needs its own line before scenes
 * can name it.
 */
#include "vehicle/scene_behaviours/register_scene_behaviour_components.h"

#include "platform/scene/component_registry.h"
#include "vehicle/scene_behaviours/button_click_sound.h"
#include "vehicle/scene_behaviours/cam_roate.h"
#include "vehicle/scene_behaviours/child_renaming.h"
#include "vehicle/scene_behaviours/collider_mesh.h"
#include "vehicle/scene_behaviours/key_binding.h"
#include "vehicle/scene_behaviours/move_script.h"
#include "vehicle/scene_behaviours/moving_object.h"
#include "vehicle/scene_behaviours/scroll_texture.h"
#include "vehicle/scene_behaviours/shoot_ball.h"

namespace airtime {

void RegisterSceneBehaviourComponents(ComponentRegistry& registry) {
  registry.Register<CamRoate>("CamRoate");
  registry.Register<ScrollTexture>("ScrollTexture");
  registry.Register<ShootBall>("ShootBall");
  registry.Register<MoveScript>("MoveScript");
  registry.Register<Moving_Object>("Moving_Object");
  registry.Register<ChildRenaming>("ChildRenaming");
  registry.Register<ColliderMesh>("ColliderMesh");
  registry.Register<KeyBinding>("KeyBinding");
  registry.Register<ButtonClickSound>("ButtonClickSound");
}

}  // namespace airtime
