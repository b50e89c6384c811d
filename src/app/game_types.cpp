/*
 * Fills the caller's component registry, one library after another, and points Resources at the
 * Resources folder under the asset root. RunGame calls it ahead of both the scene check and the
 * engine, so --validate and a real run work from the same set of types.
 */
#include "app/game_types.h"

#include "ads/register_ads_components.h"
#include "engagement/register_engagement_components.h"
#include "frontend/register_frontend_components.h"
#include "gameplay/driving/register_driving_components.h"
#include "gameplay/register_gameplay_components.h"
#include "packages/tweening/register_tweening_components.h"
#include "packages/vehicle/register_vehicle_components.h"
#include "platform/physics/register_physics_components.h"
#include "platform/present/audio/register_audio_components.h"
#include "platform/present/render/register_render_components.h"
#include "platform/present/ui/register_ui_components.h"
#include "platform/storage/resources.h"
#include "state/register_state_components.h"
#include "vehicle/effects/register_vehicle_effects.h"
#include "vehicle/register_vehicle_behaviours.h"
#include "vehicle/scene_behaviours/register_scene_behaviour_components.h"

namespace airtime {

// An empty assetRoot leaves the resources root as it was but still registers the component types,
// so --validate can check scene files when no assets folder was found; a normal run then stops in
// RunGame.
void RegisterGameTypes(ComponentRegistry& registry, const std::string& assetRoot) {
  // Each library's RegisterXxxComponents(registry) and asset loader registration go here.
  // Sprites and clips are found from the resources root (and the textures/sounds folders beside it).
  if (!assetRoot.empty()) Resources::SetRoot(assetRoot + "/Resources");
  // A new library needs its call in this list, which serves validation and play alike.
  RegisterUIComponents(registry);
  RegisterAudioComponents(registry);
  RegisterRenderComponents(registry);
  RegisterPhysicsComponents(registry);
  RegisterVehicleComponents(registry);
  RegisterTweeningComponents(registry);
  RegisterStateComponents(registry);
  RegisterGameplayComponents(registry);
  RegisterDrivingComponents(registry);
  RegisterVehicleBehaviours(registry);
  RegisterVehicleEffects(registry);
  RegisterSceneBehaviourComponents(registry);
  RegisterAdsComponents(registry);
  RegisterAdsPanelComponents(registry);
  RegisterEngagementComponents(registry);
  RegisterFrontendComponents(registry);
}

}  // namespace airtime
