#pragma once
// The records that describe one level of a gameplay scene: its course, where the vehicle starts,
// the items placed at start, the ordered objectives, the clock and the reward bands. Plain data set
// by the scene; every value is empty, 0 or false unless the scene gives one.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/scene/enum_names.h"

namespace airtime {

template <typename T>
class TypeBuilder;

enum class RewardTypes : int32_t {
  Coins = 0,
  Other = 1,
};

template <>
struct EnumNames<RewardTypes> {
  static constexpr EnumName<RewardTypes> kEntries[] = {{RewardTypes::Coins, "Coins"}, {RewardTypes::Other, "Other"}};
};

// Where the vehicle is put, and how it is turned, in mega-ramp mode.
struct PlayerSpawn {
  static void Describe(TypeBuilder<PlayerSpawn>& t);
  Ref<Transform> SpawnPoint;
};

// An object moved onto its spawn point when the level starts.
struct ItemSpawner {
  static void Describe(TypeBuilder<ItemSpawner>& t);
  Ref<GameObject> Item;
  Ref<Transform> SpawnPoint;
};

// One objective: the finish point to reach and the instruction shown while it is the current one.
// A missing finish point is allowed; the objective is then reported complete by a scene event.
struct Objectives_Info {
  static void Describe(TypeBuilder<Objectives_Info>& t);
  Ref<GameObject> FinishPoint;
  std::string Instruction;
};

struct Reward_Info {
  static void Describe(TypeBuilder<Reward_Info>& t);
  RewardTypes RewardType = RewardTypes::Coins;
  int32_t RewardAmount = 0;
};

// A reward band by finishing time. Declared by level designers; the win reward does not read it.
struct Reward_Data {
  static void Describe(TypeBuilder<Reward_Data>& t);
  int32_t MinTime = 0;
  int32_t MaxTime = 0;
  std::vector<Reward_Info> RewardInfo;
};

struct Level_Data {
  static void Describe(TypeBuilder<Level_Data>& t);
  Ref<GameObject> LevelObject;  // the course; destroyed at start unless this level is played
  PlayerSpawn PrimaryPlayer;
  std::vector<ItemSpawner> Items;
  std::vector<Objectives_Info> Objectives;  // in the order they must be reached
  bool isTimeBased = false;
  int32_t Minutes = 0;
  int32_t Seconds = 0;  // the clock starts at Minutes * 60 + Seconds
  bool GiveReward = false;
  std::vector<Reward_Data> RewardLevels;
};

}  // namespace airtime
