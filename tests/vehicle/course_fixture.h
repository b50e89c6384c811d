#pragma once
// A small course on real physics for the vehicle behaviours: flat ground along +z, trigger zones
// placed by the tests, a stand-in level controller and a vehicle with its sound sources.

#include <memory>
#include <string>
#include <vector>

#include "packages/vehicle/vehicle_controller.h"
#include "platform/present/audio/audio_source.h"
#include "platform/present/headless/headless_present.h"
#include "state/game_manager.h"
#include "state/level_controller.h"
#include "tests/platform/physics/physics_test_support.h"
#include "vehicle/collisoin_check.h"

namespace airtime::testing {

// Stands in for the gameplay scene's controller: records the outcome checks and, like the real
// one, hides the finish point that was just reached.
class CourseController final : public Component, public LevelController {
 public:
  std::vector<int32_t> levelChecks;
  bool reviveInteractable = true;
  Ref<GameObject> currentFinish;

  void OnLevelCheck(int32_t reasonIndex) override {
    levelChecks.push_back(reasonIndex);
    if (GameObject* finish = currentFinish.Get()) finish->SetActive(false);
  }
  void SwitchPlayer(int32_t, bool) override {}
  void SetTimerPaused(bool) override {}
  bool TimerPaused() const override { return false; }
  void SetReviveButtonInteractable(bool interactable) override { reviveInteractable = interactable; }
};

class CourseTest : public PhysicsTest {
 protected:
  static constexpr int kGroundLayer = 0;
  static constexpr int kVehicleLayer = 8;

  CourseTest() {
    GameManager::ResetForTests();
    present = InstallHeadlessPresent(*engine);
    GameObject* holder = NewObject("GameController");
    holder->SetTag("GameController");
    controller = holder->AddComponent<CourseController>();
  }
  ~CourseTest() override { GameManager::ResetForTests(); }

  // A trigger box standing on the ground (or centred at `centre` when given fully).
  GameObject* Zone(const std::string& name, const std::string& tag, const Vector3& centre,
                   const Vector3& size = {12, 4, 2}) {
    GameObject* zone = NewObject(name);
    zone->SetTag(tag);
    zone->GetTransform().SetPosition(centre);
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return zone;
  }
  // A finish point with its (hidden) effect child, as the scenes make them.
  GameObject* FinishPoint(const Vector3& centre) {
    GameObject* finish = Zone("Finish", "FinishPoint", centre);
    ActiveScene().CreateObject("Effect", &finish->GetTransform())->SetActive(false);
    controller->currentFinish = finish;
    return finish;
  }

  AudioSource* Sound(GameObject* owner, const std::string& clip) {
    GameObject* holder = ActiveScene().CreateObject(clip, &owner->GetTransform());
    auto* source = holder->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = AudioClip::Silent(clip, 0.5f);
    return source;
  }

  // A player vehicle facing +z, driven by `input`.
  VehicleController* Vehicle(const Vector3& position = {0, 1.1f, 0}, float mass = 1200) {
    GameObject* car = NewObject("Car");
    car->SetTag("Player");
    car->SetLayer(kVehicleLayer);
    car->GetTransform().SetPosition(position);
    car->AddComponent<BoxCollider>()->SetSize({1.8f, 0.6f, 4.0f});
    car->AddComponent<Rigidbody>();
    vehicle = car->AddComponent<VehicleController>();
    if (mass != vehicle->tuning.mass) {
      vehicle->tuning.mass = mass;
      vehicle->ApplyTuning();
    }
    vehicle->SetInput(input);
    return vehicle;
  }
  // The same with the track-trigger component and its sounds.
  COllisoinCheck* Car(const Vector3& position = {0, 1.1f, 0}, float mass = 1200) {
    GameObject& car = Vehicle(position, mass)->GetGameObject();
    auto* check = car.AddComponent<COllisoinCheck>();
    check->force = 0.25f;  // 5 m/s from a pad for a 1200 kg car
    check->checkpoint_sfx = Sound(&car, "checkpoint");
    check->boost_sfx = Sound(&car, "boost");
    return check;
  }

  void Run(float seconds) { engine->RunFrames(static_cast<int>(std::lround(seconds * 60))); }
  // Runs frames until `done` holds (true) or `seconds` have passed (false).
  template <typename Pred>
  bool RunUntil(Pred done, float seconds) {
    for (int frames = static_cast<int>(std::lround(seconds * 60)); frames > 0; --frames) {
      engine->RunFrame();
      if (done()) return true;
    }
    return false;
  }

  static GameManager& Game() { return GameManager::Instance(); }

  HeadlessPresent present;
  CourseController* controller = nullptr;
  VehicleController* vehicle = nullptr;
  std::shared_ptr<DirectVehicleInput> input = std::make_shared<DirectVehicleInput>();
};

}  // namespace airtime::testing
