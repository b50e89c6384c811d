// Long play without a restart: level starts and retries, and whole rounds through the menus into a
// level and back, with the autopilot at the wheel, the real scene files and real physics. Resident
// memory must stay flat after a warm-up, no scene object, component, routine or delayed call may be
// left behind, and the save and analytics files must be whole at the end.
//
// ./check runs a short soak. The full one:
//   AIRTIME_SOAK_STARTS=1000 AIRTIME_SOAK_CYCLES=200 reliability_soak_tests
// and AIRTIME_SOAK_CURVE=FILE writes the resident memory after every start or cycle as CSV.

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/game_types.h"
#include "frontend/quon_level_selection.h"
#include "frontend/quon_main_menu.h"
#include "frontend/quon_player_selection.h"
#include "gameplay/driving/autopilot.h"
#include "gameplay/quon_game_controller.h"
#include "packages/analytics/analytics_sdk.h"
#include "packages/analytics/event_file.h"
#include "persistence/quon_save_load.h"
#include "persistence/save_data.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/physics_world.h"
#include "platform/present/audio/audio_clip.h"
#include "platform/present/headless/headless_mixer.h"
#include "platform/present/headless/headless_present.h"
#include "platform/scene/json_scene_source.h"
#include "state/game_manager.h"
#include "tests/e2e/fresh_game.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

const std::string kAssets = AIRTIME_ASSET_DIR;
constexpr int kLevels[] = {1, 2, 3, 4, 5, 6, 7, 8, 36, 37, 38, 39};
constexpr int kLevelCount = static_cast<int>(std::size(kLevels));
constexpr long kFlatBytes = 1 << 20;  // allowed growth of resident memory after the warm-up
constexpr long kSpareMappings = 8;    // and of the number of mapped regions

// glibc opens another malloc arena when a thread (the scene loader, a service's worker) meets the
// main one busy, at a moment that depends on timing; that adds 3-4 MB resident once and then stays.
// One arena from the start keeps the curve about the game's own memory.
const bool kOneArena = ::mallopt(M_ARENA_MAX, 1) == 1;

int FromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

// Mappings of the process: a thread that ended but was never joined keeps its stack mapped.
long MappingCount() {
  std::ifstream maps("/proc/self/maps");
  long lines = 0;
  for (std::string line; std::getline(maps, line);) ++lines;
  return lines;
}

long ResidentBytes() {
  // Freed heap is handed back first: whether a big freed block (a scene file's parsed text) sits
  // at the heap's top and is returned by itself is luck of the allocation order, not growth.
  ::malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

// What the engine holds; after the same step of the game it must be the same every time.
struct Census {
  size_t objects, components, routines, invokes, handles;
  bool operator==(const Census&) const = default;
};

Census Count(Engine& engine) {
  return {engine.ObjectCount(), engine.ComponentCount(), engine.Routines().Count(), engine.Invokes().Count(),
          ObjectTable::LiveCount()};
}

std::string Describe(const Census& c) {
  char text[160];
  std::snprintf(text, sizeof text, "%zu objects, %zu components, %zu routines, %zu delayed calls, %zu handles",
                c.objects, c.components, c.routines, c.invokes, c.handles);
  return text;
}

// The resident memory after each step, and the check that it stays within a band after warm-up.
class MemoryCurve {
 public:
  explicit MemoryCurve(std::string what) : what_(std::move(what)) {}
  void Record() {
    bytes_.push_back(ResidentBytes());
    mappings_.push_back(MappingCount());
  }

  void ExpectFlatAfter(size_t warmUp) const {
    ASSERT_GT(bytes_.size(), warmUp);
    long base = bytes_[warmUp], high = base;
    for (size_t i = warmUp; i < bytes_.size(); ++i) high = std::max(high, bytes_[i]);
    std::printf(
        "%s: resident %.1f MB at the start, %.1f MB after %zu steps of warm-up, %.1f MB at most and "
        "%.1f MB at the end of %zu steps\n",
        what_.c_str(), bytes_.front() / 1e6, base / 1e6, warmUp, high / 1e6, bytes_.back() / 1e6, bytes_.size());
    EXPECT_LE(high - base, kFlatBytes) << what_ << ": resident memory grew by " << (high - base) << " bytes";
    EXPECT_LE(*std::max_element(mappings_.begin() + static_cast<std::ptrdiff_t>(warmUp), mappings_.end()),
              mappings_[warmUp] + kSpareMappings)
        << what_ << ": the process maps ever more memory regions (threads left unjoined?)";
    if (const char* file = std::getenv("AIRTIME_SOAK_CURVE")) {
      std::ofstream out(std::string(file) + "." + what_ + ".csv");
      out << "step,resident_bytes\n";
      for (size_t i = 0; i < bytes_.size(); ++i) out << i << "," << bytes_[i] << "\n";
    }
  }

 private:
  std::string what_;
  std::vector<long> bytes_;
  std::vector<long> mappings_;
};

class Soak : public ::testing::Test {
 protected:
  Soak() {
    RegisterGameTypes(registry, kAssets);
    engine = std::make_unique<Engine>(EngineOptions{});
    engine->AddSystem(std::make_unique<PhysicsWorld>());
    InstallHeadlessPresent(*engine);
    engine->Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, kAssets + "/scenes"));
    std::string error;
    engine->Scenes().SetBuildList(ReadBuildList(kAssets + "/scenes/build_list.json", error));
  }
  ~Soak() override {
    testing::FreshGame::Finish(*engine);
    engine.reset();
  }

  bool RunUntilActive(const std::string& scene, int maxFrames = 60 * 20) {
    for (int i = 0; i < maxFrames && engine->Scenes().ActiveName() != scene; ++i) engine->RunFrame();
    return engine->Scenes().ActiveName() == scene;
  }

  // Drives the running level for `seconds` of game time or until it is won or lost.
  void Drive(double seconds) {
    GameManager& game = GameManager::Instance();
    for (int frame = 0; frame < seconds * 60; ++frame) {
      engine->RunFrame();
      if (pilot->LevelSeconds() > 1 && (game.GameStatus == "Loose" || game.Objectives == 0)) break;
    }
  }

  template <typename T>
  T& Find() {
    T* found = engine->FindObjectOfType<T>();
    if (!found)
      throw std::runtime_error(std::string("no ") + typeid(T).name() + " in " + engine->Scenes().ActiveName());
    return *found;
  }

  // Both files must read back whole: the save with no warning and no reset, every analytics line a record.
  void ExpectFilesWhole(int minimumEvents) {
    testing::FreshGame::Finish(*engine);
    const SaveData kept = *SaveData::Instance;
    {
      ScopedLogCapture capture;
      SaveData::Instance = std::make_shared<SaveData>();
      Quon_SaveLoad::LoadProgress();
      for (const LogEntry& entry : capture->Entries()) EXPECT_EQ(entry.level, LogLevel::Info) << entry.text;
      EXPECT_EQ(SaveData::Instance->Coins, kept.Coins);
      EXPECT_EQ(SaveData::Instance->Level, kept.Level);
      EXPECT_EQ(SaveData::Instance->MegaRampLevel, kept.MegaRampLevel);
    }
    int bad = 0;
    auto records = ReadAnalyticsFile(AnalyticsSdk::EventFilePath(), &bad);
    EXPECT_EQ(bad, 0);
    EXPECT_GE(static_cast<int>(records.size()), minimumEvents);
    std::printf("save file: %d coins, level %d, mega-ramp level %d; analytics file: %zu records\n", kept.Coins,
                kept.Level, kept.MegaRampLevel, records.size());
  }

  testing::FreshGame fresh;  // before the engine, gone after it
  ComponentRegistry registry;
  std::unique_ptr<Engine> engine;
  Autopilot* pilot = nullptr;
};

// Each step starts a level (as the level selection leaves GameManager), drives it a few seconds,
// then retries it from its own retry command and drives again.
TEST_F(Soak, LevelStartsAndRetries) {
  ASSERT_TRUE(kOneArena);
  const int starts = FromEnvironment("AIRTIME_SOAK_STARTS", 50);
  const size_t warmUp = kLevelCount * std::max(2, starts / 10 / kLevelCount);  // whole rounds of the levels
  ASSERT_TRUE(engine->Scenes().LoadSceneNow("GamePlay"));
  pilot = Autopilot::Install(*engine);
  std::vector<Census> afterStart(kLevelCount);
  MemoryCurve memory("starts");
  GameManager& game = GameManager::Instance();
  for (int step = 0; step < starts; ++step) {
    const int which = step % kLevelCount;
    game.CurrentLevel = kLevels[which];
    game.CurrentMode = kLevels[which] >= 36 ? 2 : 1;
    game.CurrentPlayer = step % 3;
    game.SessionStatus = 1;
    engine->Scenes().LoadScene("GamePlay");
    engine->RunFrames(2);
    Drive(1.5);
    Find<Quon_GameController>().RetryLevel();
    engine->RunFrames(2);
    // Counted at the same moment of every retry of this level.
    const Census now = Count(*engine);
    if (static_cast<size_t>(step) == warmUp - kLevelCount + which) afterStart[which] = now;
    if (static_cast<size_t>(step) >= warmUp) {
      ASSERT_EQ(Describe(now), Describe(afterStart[which])) << "level " << kLevels[which] << ", start " << step;
    }
    Drive(1.5);
    memory.Record();
  }
  memory.ExpectFlatAfter(warmUp);
  std::printf("%d level starts and %d retries; each retry left %s\n", starts, starts, Describe(afterStart[0]).c_str());
  ExpectFilesWhole(starts);
}

// Each cycle: the main menu, vehicle selection, level selection, a level driven until it ends (or
// for a while), and the level's main menu command back.
TEST_F(Soak, FullSceneCycles) {
  ASSERT_TRUE(kOneArena);
  const int cycles = FromEnvironment("AIRTIME_SOAK_CYCLES", 16);
  // Every third round adds a path (the advert before a level, the rate-us offer after a win), so the
  // warm-up holds a few of each.
  const size_t warmUp = std::max(12, cycles / 10);
  ASSERT_TRUE(engine->Scenes().LoadSceneNow("MainMenu"));
  pilot = Autopilot::Install(*engine);
  engine->RunFrame();
  Census atMenu{};
  MemoryCurve memory("cycles");
  for (int cycle = 0; cycle < cycles; ++cycle) {
    Find<Quon_MainMenu>().PlayBtn();
    ASSERT_TRUE(RunUntilActive("PlayerSelection")) << "cycle " << cycle;
    engine->RunFrame();
    Find<Quon_PlayerSelection>().PlayLevel();
    ASSERT_TRUE(RunUntilActive("LevelSelection")) << "cycle " << cycle;
    engine->RunFrame();
    Find<Quon_LevelSelection>().PlayLevel(1 + cycle % 2);
    ASSERT_TRUE(RunUntilActive("GamePlay")) << "cycle " << cycle;
    engine->RunFrame();
    Drive(90);
    Find<Quon_GameController>().MainMenu();
    ASSERT_TRUE(RunUntilActive("MainMenu")) << "cycle " << cycle;
    engine->RunFrames(2);
    const Census now = Count(*engine);
    if (static_cast<size_t>(cycle) == warmUp) atMenu = now;
    if (static_cast<size_t>(cycle) > warmUp) {
      ASSERT_EQ(Describe(now), Describe(atMenu)) << "cycle " << cycle;
    }
    memory.Record();
  }
  memory.ExpectFlatAfter(warmUp);
  std::printf("%d scene cycles; the main menu held %s after each\n", cycles, Describe(atMenu).c_str());
  ExpectFilesWhole(cycles);
}

// The headless mixer's journal (what tests read of the sounds played) keeps only the recent part,
// so a long headless run does not grow it without end.
TEST(SoakMixer, JournalKeepsTheRecentPlaysOnly) {
  HeadlessMixer mixer;
  auto tick = AudioClip::Silent("Tick", 0.01f);
  for (int i = 0; i < 20'000; ++i) {
    mixer.Start(tick, {});
    mixer.Update(0.02f);
  }
  EXPECT_LE(mixer.Journal().size(), 2 * HeadlessMixer::kJournalKept);
  EXPECT_GE(mixer.Journal().size(), HeadlessMixer::kJournalKept);
  EXPECT_EQ(mixer.Journal().back().action, HeadlessMixer::Action::Finished);
}

}  // namespace
}  // namespace airtime
