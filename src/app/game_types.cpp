#include "app/game_types.h"

#include "engagement/register_engagement_components.h"
#include "frontend/register_frontend_components.h"
#include "gameplay/register_gameplay_components.h"
#include "platform/present/audio/register_audio_components.h"
#include "platform/present/render/register_render_components.h"
#include "platform/present/ui/register_ui_components.h"
#include "platform/storage/resources.h"
#include "state/register_state_components.h"

namespace airtime {

void RegisterGameTypes(ComponentRegistry& registry, const std::string& assetRoot) {
  // Each library's RegisterXxxComponents(registry) and asset loader registration go here.
  // Sprites and clips are found from the resources root (and the textures/sounds folders beside it).
  if (!assetRoot.empty()) Resources::SetRoot(assetRoot + "/Resources");
  RegisterUIComponents(registry);
  RegisterAudioComponents(registry);
  RegisterRenderComponents(registry);
  RegisterStateComponents(registry);
  RegisterGameplayComponents(registry);
  RegisterEngagementComponents(registry);
  RegisterFrontendComponents(registry);
}

}  // namespace airtime
