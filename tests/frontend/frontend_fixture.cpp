/*
 * Brings the process-wide state that menu tests touch to known values before a test, resets it
 * afterwards, and builds small widgets in the active scene. The constructor points storage at the
 * test's own directory before it reloads preferences and starts analytics, then enters an empty
 * scene. The destructor ends the engine before it clears the shared state.
 */
#include "tests/frontend/frontend_fixture.h"

#include "ads/admob_ads_controller.h"
#include "ads/quon_ads_manager.h"
#include "packages/admob/ad_network.h"
#include "packages/analytics/analytics_sdk.h"
#include "persistence/inventory.h"
#include "platform/core/time.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preferences.h"
#include "state/game_manager.h"

namespace airtime::testing {

FrontendTest::FrontendTest() {
  DataDirectory::SetPath(dataDir.Path().string());
  Preferences::Reload();
  AnalyticsSdk::Initialize(dataDir.Path());
  GameManager::ResetForTests();
  SaveData::Instance.reset();
  Inventory::Instance.reset();
  Quon_AdsManager::MMAdsSkip = false;
  AudioListener::SetPause(false);
  SetPlatform(PlatformKind::Desktop);
  SetUrlLauncher(launcher);
  AddScene("Empty", [](Scene&) {});
  LoadNow("Empty");
}

FrontendTest::~FrontendTest() {
  // The engine goes first, so that its scene objects are destroyed while the save record and
  // analytics are still in place.
  engine.reset();
  admob::AdNetwork::Reset();
  AnalyticsSdk::Shutdown();
  SaveData::Instance.reset();
  Inventory::Instance.reset();
  GameManager::ResetForTests();
  Quon_AdsManager::MMAdsSkip = false;
  AudioListener::SetPause(false);
  settings_.reset();
  SetUrlLauncher(nullptr);
  DataDirectory::SetPath("");
  Preferences::Reload();
}

// Writes nothing to disk; a test that needs a file calls SaveProgress itself. The reference is to
// the record in Instance, so it must not be used once that is replaced.
SaveData& FrontendTest::UseSave(int level, int megaRampLevel, int coins) {
  GameManager::Instance().Initialized = true;
  SaveData::Instance = std::make_shared<SaveData>();
  SaveData::Instance->Level = level;
  SaveData::Instance->MegaRampLevel = megaRampLevel;
  SaveData::Instance->Coins = coins;
  return *SaveData::Instance;
}

void FrontendTest::RunGameSeconds(double seconds) {
  // Whole frames run, so the end can overshoot by part of a frame; zero seconds runs none.
  double until = Time::GameTime() + seconds;
  while (Time::GameTime() < until) engine->RunFrame();
}

bool FrontendTest::AdRequested() const { return engine->FindObjectOfType<AdmobAdsController>() != nullptr; }

void FrontendTest::SetPlatform(PlatformKind platform) {
  // Assigning directly would construct the new scoped settings before destroying the old ones;
  // this keeps the two from overlapping.
  settings_.reset();
  ApplicationSettings s;
  s.platform = platform;
  s.reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  settings_ = std::make_unique<ScopedApplicationSettings>(s);
}

Button* FrontendTest::MakeButton(GameObject* parent, const std::string& name) {
  GameObject* object = ActiveScene().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
  object->AddComponent<Image>();
  return object->AddComponent<Button>();
}

Text* FrontendTest::AddChildText(GameObject* parent, const std::string& name) {
  return ActiveScene().CreateObject(name, &parent->GetTransform())->AddComponent<Text>();
}

Image* FrontendTest::MakeImage(GameObject* parent, const std::string& name) {
  return ActiveScene().CreateObject(name, parent ? &parent->GetTransform() : nullptr)->AddComponent<Image>();
}

}  // namespace airtime::testing
