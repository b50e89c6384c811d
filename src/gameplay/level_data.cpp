/*
 * Binds the fields of the level records to the names reflection knows them by, with one Describe
 * per record. The records nest: Level_Data holds the spawn, items, objectives and reward bands,
 * and each of those describes its own fields. No level logic runs here.
 */
#include "gameplay/level_data.h"

#include "platform/scene/reflection.h"

namespace airtime {

void PlayerSpawn::Describe(TypeBuilder<PlayerSpawn>& t) { t.Field("SpawnPoint", &PlayerSpawn::SpawnPoint); }

void ItemSpawner::Describe(TypeBuilder<ItemSpawner>& t) {
  t.Field("Item", &ItemSpawner::Item);
  t.Field("SpawnPoint", &ItemSpawner::SpawnPoint);
}

void Objectives_Info::Describe(TypeBuilder<Objectives_Info>& t) {
  t.Field("FinishPoint", &Objectives_Info::FinishPoint);
  t.Field("Instruction", &Objectives_Info::Instruction);
}

void Reward_Info::Describe(TypeBuilder<Reward_Info>& t) {
  t.Field("RewardType", &Reward_Info::RewardType);
  t.Field("RewardAmount", &Reward_Info::RewardAmount);
}

void Reward_Data::Describe(TypeBuilder<Reward_Data>& t) {
  t.Field("MinTime", &Reward_Data::MinTime);
  t.Field("MaxTime", &Reward_Data::MaxTime);
  t.Field("RewardInfo", &Reward_Data::RewardInfo);
}

// A member added to Level_Data needs its line here too; without one, reflection has no name for
// it, and the compiler does not complain.
void Level_Data::Describe(TypeBuilder<Level_Data>& t) {
  t.Field("LevelObject", &Level_Data::LevelObject);
  t.Field("PrimaryPlayer", &Level_Data::PrimaryPlayer);
  t.Field("Items", &Level_Data::Items);
  t.Field("Objectives", &Level_Data::Objectives);
  t.Field("isTimeBased", &Level_Data::isTimeBased);
  t.Field("Minutes", &Level_Data::Minutes);
  t.Field("Seconds", &Level_Data::Seconds);
  t.Field("GiveReward", &Level_Data::GiveReward);
  t.Field("RewardLevels", &Level_Data::RewardLevels);
}

}  // namespace airtime
