/*
 * Puts the process-wide services the game relies on into a known state, builds an engine that can
 * load the gameplay scene, and gives tests helpers to run it and read it. The constructor sets up
 * services, then component types and loaders, then the engine's systems and scenes. A test calls
 * StartLevel first, acts through Controller() or GameManager, and checks objects by path. The
 * destructor releases the engine before it resets the services.
 */
#include "tests/gameplay/gameplay_fixture.h"

#include "ads/admob_ads_controller.h"
#include "engagement/register_engagement_components.h"
#include "gameplay/register_gameplay_components.h"
#include "packages/admob/ad_network.h"
#include "packages/analytics/analytics_sdk.h"
#include "packages/placement/monetization.h"
#include "packages/ratepopup/rate_popup.h"
#include "packages/vehicle/register_vehicle_components.h"
#include "persistence/save_data.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/present/audio/audio_clip.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/audio/register_audio_components.h"
#include "platform/present/headless/headless_present.h"
#include "platform/present/ui/register_ui_components.h"
#include "platform/present/ui/sprite.h"
#include "platform/scene/asset_loaders.h"
#include "platform/scene/json_scene_source.h"
#include "platform/scene/reflection.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preferences.h"
#include "state/game_manager.h"

namespace airtime::testing {

void ReviveProbe::Describe(TypeBuilder<ReviveProbe>& t) { t.Field("checkpoint", &ReviveProbe::checkpoint); }

void ReviveProbe::revive_btn() {
  GameManager::Instance().check_revive_chance(checkpoint, Quaternion{1, 0, 0, 0}, &GetGameObject());
}

// The target is matched by its ending, so the directory does not matter, and it is counted before
// the rename runs, so a rename that fails counts too.
int SaveCounter::Rename(const char* from, const char* to) {
  std::string target = to;
  const std::string name = "SavedGame.json";
  // The size check must come first: for a target shorter than the name, the unsigned subtraction
  // would wrap.
  if (target.size() >= name.size() && target.compare(target.size() - name.size(), name.size(), name) == 0) ++saves;
  return FileOps::Rename(from, to);
}

GameplayTest::GameplayTest() {
  DataDirectory::SetPath(dataDir.Path().string());
  Preferences::Reload();
  GameManager::ResetForTests();
  SaveData::Instance.reset();
  AnalyticsSdk::Initialize(dataDir.Path());
  RatePopup::Configure({});
  // A fixed clock keeps the rate prompt independent of the day the tests run.
  RatePopup::SetClock([] { return int64_t{1'700'000'000}; });
  AudioListener::SetPause(false);

  ApplicationSettings settings;
  settings.reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  online = std::make_unique<ScopedApplicationSettings>(settings);
  admob::AdNetwork::Reset();
  placement::Monetization::Reset();
  admob::TestAdSettings first;
  first.loadDelaySeconds = 0;
  first.showSeconds = 0;
  admob::AdNetwork::Configure(first);
  placement::TestAdSettings second;
  second.fillRate = 0;
  placement::Monetization::Configure(second);

  // Types must be registered before a scene loads, because the scene source builds its components
  // from this registry.
  RegisterUIComponents(registry);
  RegisterAudioComponents(registry);
  RegisterEngagementComponents(registry);
  RegisterVehicleComponents(registry);
  RegisterGameplayComponents(registry);
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<ReviveProbe>("ReviveProbe");
  // Each sprite keeps the requested path, so a test can tell which icon was chosen without image
  // files.
  AssetLoaders::Register<Sprite>(
      "Sprite", [](const std::string& path, std::string&) -> SpritePtr { return Sprite::Solid(path, 4, 4); });
  AssetLoaders::Register<AudioClip>(
      "AudioClip", [](const std::string& path, std::string&) -> AudioClipPtr { return AudioClip::Silent(path, 1); });

  engine->AddSystem(std::make_unique<PhysicsWorld>(PhysicsSettings{Vector3{0, 0, 0}}));
  InstallHeadlessPresent(*engine);
  engine->Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, std::string(AIRTIME_GAMEPLAY_FIXTURES)));
  // The order sets the build indices: MainMenu is 0 and GamePlay is 1, which the retry and
  // main-menu tests depend on.
  engine->Scenes().SetBuildList({"MainMenu", "GamePlay"});

  // The first network's interstitial is loaded before the level starts, so each request shows it.
  AdmobAdsController::Instance();
  engine->RunFrame();
  admob::AdNetwork::WaitIdle();
  engine->RunFrame();
  // Installed last, so renames made during the set-up above are not counted.
  fileOps = std::make_unique<ScopedFileOps>(&saveCounter);
}

// The file hook goes first because it points at saveCounter; the global state is then reset so
// nothing carries over into the next test.
GameplayTest::~GameplayTest() {
  fileOps.reset();
  engine.reset();
  AnalyticsSdk::Shutdown();
  admob::AdNetwork::Reset();
  placement::Monetization::Reset();
  RatePopup::SetClock(nullptr);
  AudioListener::SetPause(false);
  SaveData::Instance.reset();
  GameManager::ResetForTests();
  DataDirectory::SetPath("");
}

// The GameManager values have to be in place before the load, since the scene starts the level
// from them.
void GameplayTest::StartLevel(int level, int vehicle, int mode) {
  GameManager& game = GameManager::Instance();
  game.CurrentMode = mode;
  game.CurrentLevel = level;
  game.CurrentPlayer = vehicle;
  game.SessionStatus = 1;
  LoadNow("GamePlay");
  engine->RunFrame();
}

// The small tolerance absorbs rounding in the summed frame times, which could otherwise cost an
// extra frame. At time scale 0 it returns without running a frame.
void GameplayTest::RunGameSeconds(double seconds) {
  double until = Time::GameTime() + seconds;
  // A level that has ended freezes game time; the wait ends there.
  while (Time::GameTime() < until - 1e-9 && Time::TimeScale() > 0) engine->RunFrame();
}

Quon_GameController* GameplayTest::Controller() {
  GameObject* holder = Find("GameController");
  return holder ? holder->GetComponent<Quon_GameController>() : nullptr;
}

// An object already marked for destruction counts as absent.
GameObject* GameplayTest::Find(const std::string& path) {
  GameObject* object = ActiveScene().FindByPath(path);
  return object && !object->IsDestroying() ? object : nullptr;
}

// Reads the object's own flag, not its parents': ReasonObject can be active while the LevelFailed
// panel above it is still hidden.
bool GameplayTest::Active(const std::string& path) {
  GameObject* object = Find(path);
  EXPECT_NE(object, nullptr) << path;
  return object && object->ActiveSelf();
}

std::string GameplayTest::TextOf(const std::string& path) {
  GameObject* object = Find(path);
  Text* label = object ? object->GetComponent<Text>() : nullptr;
  EXPECT_NE(label, nullptr) << path;
  return label ? label->text : std::string();
}

// A running total over both networks, so tests compare it with an earlier reading.
int GameplayTest::InterstitialShows() {
  return admob::AdNetwork::Stats().interstitialShows + placement::Monetization::Stats().shows;
}

// Runs one frame, so game time may advance slightly, and rereads the whole file on each call.
std::vector<AnalyticsRecord> GameplayTest::AnalyticsEvents() {
  AnalyticsSdk::WaitForDependencyChecks();
  engine->RunFrame();
  std::vector<AnalyticsRecord> events;
  for (AnalyticsRecord& record : ReadAnalyticsFile(AnalyticsSdk::EventFilePath()))
    if (record.kind == "event") events.push_back(std::move(record));
  return events;
}

bool GameplayTest::HasEvent(const std::string& name, const std::string& value) {
  for (const AnalyticsRecord& record : AnalyticsEvents())
    if (record.name == name && record.parameterName == name && record.parameterValue == value) return true;
  return false;
}

}  // namespace airtime::testing
