// The game's sounds as the shipped scenes play them, through the recording mixer: the start count,
// the music from menu into level, each vehicle's engine, the purchase sound's place in the menus.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "gameplay/count_down.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/present/audio/audio_source.h"
#include "platform/present/headless/headless_present.h"
#include "platform/scene/json_scene_source.h"
#include "state/game_manager.h"
#include "tests/e2e/fresh_game.h"
#include "tests/support/test_env.h"
#include "vehicle/engine_sound.h"

namespace airtime {
namespace {

const std::string kAssets = AIRTIME_ASSET_DIR;

// Sounds are compared by file content, not by name, so the same recording stored under two names
// counts as one. A file that cannot be opened gives an empty string.
std::string Bytes(const AudioClip& clip) {
  std::ifstream in(clip.FullPath(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class GameSounds : public ::testing::Test {
 protected:
  GameSounds() {
    RegisterGameTypes(registry, kAssets);
    engine = std::make_unique<Engine>(EngineOptions{});
    engine->AddSystem(std::make_unique<PhysicsWorld>());
    present = InstallHeadlessPresent(*engine);
    engine->Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, kAssets + "/scenes"));
    engine->Scenes().SetBuildList({"MainMenu", "LevelSelection", "PlayerSelection", "GamePlay"});
  }
  ~GameSounds() override {
    // Finish needs a live engine to drain. The engine is then dropped by hand because present is
    // declared after it and would otherwise be destroyed first.
    testing::FreshGame::Finish(*engine);
    engine.reset();
  }
  // A failed ASSERT leaves only this helper, not the test that called it. The single frame lets
  // the scene's components start.
  void Load(const std::string& scene) {
    ASSERT_TRUE(engine->Scenes().LoadSceneNow(scene)) << scene;
    engine->RunFrame();
  }
  void LoadLevel(int level) {
    // Level and mode are set before the load so that the scene finds them when it starts. Level 35
    // is the last in mode 1; level 36 gets mode 2.
    GameManager::Instance().CurrentLevel = level;
    GameManager::Instance().CurrentMode = level > 35 ? 2 : 1;
    Load("GamePlay");
  }
  HeadlessMixer& Mixer() { return *present.mixer; }
  // Clips in the order they started since the journal was last cleared. Loading a scene does not
  // clear it, so earlier scenes' sounds are included.
  std::vector<std::string> Started() const {
    std::vector<std::string> clips;
    for (const auto& e : present.mixer->Journal())
      if (e.action == HeadlessMixer::Action::Started) clips.push_back(e.clip);
    return clips;
  }

  testing::FreshGame fresh;  // before the engine, gone after it
  ScopedLogCapture log;
  ComponentRegistry registry;
  std::unique_ptr<Engine> engine;
  HeadlessPresent present;
};

TEST_F(GameSounds, TheCountPlaysThreeDifferentCountsThenADifferentGo) {
  LoadLevel(2);
  auto* count = engine->FindObjectOfType<CountDown>();
  ASSERT_NE(count, nullptr);
  ASSERT_EQ(count->counting_go.size(), 4u);
  // Forgets what the load and its first frame started, so only the count itself is examined.
  Mixer().ClearJournal();
  engine->RunFor(5);
  std::vector<std::string> counts;
  // The beep shares the countdown_ prefix and is left out by its full name, so the list holds just
  // the spoken steps in order.
  for (const std::string& clip : Started())
    if (clip.rfind("countdown_", 0) == 0 && clip != "countdown_beep") counts.push_back(clip);
  EXPECT_EQ(counts, (std::vector<std::string>{"countdown_3", "countdown_2", "countdown_1", "countdown_go"}));
  // The set starts with the beep and gains the four clips of the count. Any two with equal bytes
  // would collapse into one and leave fewer than five.
  std::set<std::string> sounds{Bytes(*count->signal_beep)};
  for (const AudioClipPtr& clip : count->counting_go) {
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(Bytes(*clip).empty()) << clip->Path();
    sounds.insert(Bytes(*clip));
  }
  EXPECT_EQ(sounds.size(), 5u) << "the beep, three counts and GO are five different sounds";
}

TEST_F(GameSounds, TheMenuThemeCrossFadesIntoTheLevelsOwn) {
  Load("MainMenu");
  engine->RunFor(2);
  // The voice id is kept, not just the clip name, so that a theme restarted in the next menu would
  // be noticed as a different voice.
  const VoiceId menu = Mixer().PlayingVoiceOf("music_menu");
  ASSERT_NE(menu, 0u);
  EXPECT_TRUE(Mixer().Settings(menu)->stream) << "music streams";
  Load("LevelSelection");
  engine->RunFor(1);
  EXPECT_EQ(Mixer().PlayingVoiceOf("music_menu"), menu) << "menu to menu, the theme plays on";

  std::set<std::string> themes;
  for (int level : {1, 2, 3}) {
    LoadLevel(level);
    engine->RunFor(0.5);
    // The journal still holds the earlier levels' themes, so the loop keeps the last match, the
    // newest. If level 3 started none, level 2's theme would be found again and the set would end
    // with two entries instead of three.
    std::string theme;
    for (const std::string& clip : Started())
      if (clip.rfind("music_level", 0) == 0) theme = clip;
    ASSERT_FALSE(theme.empty()) << "level " << level << " plays a theme";
    themes.insert(theme);
    // Only the first level follows the menu. Half a second in, the old voice must still sound; two
    // seconds later it must have ended.
    if (level == 1) {
      EXPECT_TRUE(Mixer().IsPlaying(menu)) << "the menu's theme fades out under the level's";
      engine->RunFor(2);
      EXPECT_FALSE(Mixer().IsPlaying(menu));
    }
    const AudioClipPtr clip = LoadAudioClip(theme);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->Length(), 60) << theme;
  }
  EXPECT_EQ(themes.size(), 3u) << "three levels, three themes";
}

TEST_F(GameSounds, EveryVehicleHasItsOwnEngineAndThePurchaseSoundIsInTheMenusThatSell) {
  // Every vehicle of the scene file, also those a level hides.
  std::ifstream file(kAssets + "/scenes/GamePlay.json");
  // The arguments mean no parser callback, exceptions on and comments allowed, so a malformed
  // scene file fails the test by throwing.
  const nlohmann::json scene = nlohmann::json::parse(file, nullptr, true, /*ignore_comments=*/true);
  std::set<std::string> loops;
  int vehicles = 0;
  for (const auto& object : scene["objects"])
    for (const auto& component : object.value("components", nlohmann::json::array()))
      if (component["type"] == "EngineSound") {
        ++vehicles;
        const AudioClipPtr loop = LoadAudioClip(component["fields"]["EngineLoop"].get<std::string>());
        ASSERT_NE(loop, nullptr) << object["name"];
        // Equal loops merge in the set, so its size matches the vehicle count only if each one
        // differs.
        loops.insert(Bytes(*loop));
      }
  EXPECT_GE(vehicles, 3);
  EXPECT_EQ(static_cast<int>(loops.size()), vehicles) << "no two vehicles sound alike";
  // These scenes are loaded in the engine, unlike the vehicles above, which are read straight from
  // the file.
  for (const char* scene : {"MainMenu", "PlayerSelection"}) {
    Load(scene);
    GameObject* holder = engine->Find("PurchaseSound");
    ASSERT_NE(holder, nullptr) << scene;
    ASSERT_NE(holder->GetComponent<AudioSource>()->clip, nullptr);
    EXPECT_EQ(holder->GetComponent<AudioSource>()->clip->Path(), "purchase");
  }
}

}  // namespace
}  // namespace airtime
