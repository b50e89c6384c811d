/*
 * Refreshes the revive and objective labels on each late update. GameManager's count is of
 * objectives still open, so progress is the level's total minus that count; without a running
 * level the objective label keeps its last text.
 */
#include "gameplay/hud/hud_level_status.h"

#include <algorithm>
#include <string>

#include "gameplay/hud/hud_sources.h"
#include "gameplay/quon_game_controller.h"
#include "platform/present/ui/text.h"
#include "platform/scene/reflection.h"
#include "state/game_manager.h"

namespace airtime {

void HudLevelStatus::Describe(TypeBuilder<HudLevelStatus>& t) {
  t.Field("revives", &HudLevelStatus::revives);
  t.Field("objectives", &HudLevelStatus::objectives);
}

void HudLevelStatus::LateUpdate() {
  const GameManager& game = GameManager::Instance();
  hud::SetText(revives.Get(), std::to_string(std::max(0, game.RevivesLeft())));
  Quon_GameController* level = hud::RunningLevel(*this);
  if (!level) return;
  int total = hud::ObjectiveCount(*level);
  // With 3 objectives and 1 open, done is 2; the clamp holds it between 0 and the total.
  int done = std::clamp(total - game.Objectives, 0, total);
  hud::SetText(objectives.Get(), std::to_string(done) + "/" + std::to_string(total));
}

}  // namespace airtime
