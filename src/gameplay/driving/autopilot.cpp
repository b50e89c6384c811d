#include "gameplay/driving/autopilot.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "gameplay/driving/course_route.h"
#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/present/ui/button.h"
#include "state/game_manager.h"

namespace airtime {
namespace {

constexpr double kReadingTime = 1.0;  // seconds a tutorial tip stays up before the autopilot taps OK

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", s);
  return text;
}

bool UnderTutorial(const GameObject& object) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (t->Owner().Name() == "Tutorial") return true;
  return false;
}

}  // namespace

Autopilot* Autopilot::Install(Engine& engine) {
  GameObject* object = engine.Scenes().ActiveScene().CreateObject("Autopilot");
  engine.DontDestroyOnLoad(object);
  return object->AddComponent<Autopilot>();
}

Autopilot* Autopilot::InstallRecordingKeys(Engine& engine, const std::string& scriptPath) {
  Autopilot* pilot = Install(engine);
  pilot->keys_ = std::make_unique<KeyRecorder>(scriptPath);
  if (!pilot->keys_->Ok()) Log::Error("Autopilot: cannot write the key script '" + scriptPath + "'");
  return pilot;
}

void Autopilot::Press(Button& button) {
  if (keys_) {
    const TimeState& clock = GetGameObject().GetScene()->GetEngine().Clock();
    keys_->Click(button.GetGameObject().Path(), clock.realTime + clock.unscaledDeltaTime);
  }
  button.Press();
}

double Autopilot::LevelSeconds() const { return levelStart_ < 0 ? -1 : Time::GameTime() - levelStart_; }

void Autopilot::Update() {
  FollowLevel();
  if (!route_) return;
  if (steering_) ChooseGoal();
  TapTutorial();
  // The car reads its input only once it may drive; so does the driver here.
  if (keys_ && car_ && car_->canControl) {
    const TimeState& clock = GetGameObject().GetScene()->GetEngine().Clock();
    keys_->Drive(driver_->Read(*car_), *car_, clock.realTime + clock.unscaledDeltaTime);
  }
  if (driver_->Stuck()) {
    // Wedged or on its roof: what a player does, the revive button.
    driver_->ClearStuck();
    if (GameObject* revive = GetGameObject().GetScene()->GetEngine().Find("ReviveButton"))
      if (Button* button = revive->GetComponent<Button>(); button && button->IsActiveAndEnabled()) {
        Log::Info("Autopilot: stuck, pressing revive at " + Seconds(LevelSeconds()) + " s");
        Press(*button);
      }
  }
  Report();
}

void Autopilot::FollowLevel() {
  Engine& engine = GetGameObject().GetScene()->GetEngine();
  if (!route_) {
    auto routes = engine.FindObjectsOfType<CourseRoute>();
    if (routes.empty()) return;
    route_ = routes.front();
    driver_->SetRoute(route_->points);
    levelStart_ = Time::GameTime();
    lastObjectives_ = -1;
    reported_ = false;
    tutorialSeen_ = -1;
    FindLevelObjects();
    Log::Info("Autopilot: driving level " + std::to_string(GameManager::Instance().CurrentLevel) + " along " +
              std::to_string(route_->points.size()) + " route points");
  }
  VehicleController* car = VehicleController::ActivePlayer();
  if (car && steering_ && !keys_ && car->Input() != driver_.get()) car->SetInput(driver_);
  car_ = car;
}

void Autopilot::ChooseGoal() {
  // The other courses' points went when the level started; a destroyed one never comes back.
  std::erase_if(finishPoints_, [](const Ref<GameObject>& point) { return !point; });
  // The level shows one finish point at a time: drive on towards it. With none shown (the
  // tutorial still running), wait before the next gate so it is not passed while closed.
  const bool shown = std::any_of(finishPoints_.begin(), finishPoints_.end(), [](const Ref<GameObject>& point) {
    return point && !point->IsDestroying() && point->ActiveInHierarchy();
  });
  if (shown) {
    driver_->HoldBefore(-1);
    return;
  }
  const auto& points = route_->points;
  for (size_t i = driver_->Progress() + 1; i < points.size(); ++i)
    if (points[i].objective > 0) {
      driver_->HoldBefore(static_cast<int>(i));
      return;
    }
  driver_->HoldBefore(static_cast<int>(points.size()) - 1);
}

void Autopilot::FindLevelObjects() {
  // The tutorial's messages and the finish points are part of the level's scene and only shown and
  // hidden while it runs, so one walk when the level starts replaces a search every frame.
  tutorialOks_.clear();
  oksWatch_.Forget();
  finishPoints_.clear();
  for (const auto& object : route_->GetGameObject().GetScene()->Objects()) {
    if (object->CompareTag("FinishPoint")) finishPoints_.emplace_back(object.get());
    if (object->Name() == "Ok" && UnderTutorial(*object))
      if (Button* button = object->GetComponent<Button>()) tutorialOks_.emplace_back(button);
  }
}

void Autopilot::TapTutorial() {
  if (oksWatch_.Moved()) {
    Button* open = nullptr;
    for (const Ref<Button>& ok : tutorialOks_)
      if (Button* button = ok.Get(); button && button->IsActiveAndEnabled()) open = button;
    openOk_ = open;
  }
  Button* open = openOk_.Get();
  if (!open) {
    tutorialSeen_ = -1;
    return;
  }
  if (tutorialSeen_ < 0) tutorialSeen_ = Time::GameTime();
  if (Time::GameTime() - tutorialSeen_ < kReadingTime) return;
  tutorialSeen_ = -1;
  Press(*open);
}

void Autopilot::Report() {
  const GameManager& game = GameManager::Instance();
  if (reported_) return;
  if (lastObjectives_ >= 0 && game.Objectives < lastObjectives_)
    Log::Info("Autopilot: objective done at " + Seconds(LevelSeconds()) + " s, " + std::to_string(game.Objectives) +
              " to go");
  lastObjectives_ = game.Objectives;
  if (game.GameStatus == "Loose") {
    Log::Info("Autopilot: level " + std::to_string(game.CurrentLevel) + " lost after " + Seconds(LevelSeconds()) +
              " s");
    reported_ = true;
  } else if (game.Objectives == 0 && LevelSeconds() > 0.5) {
    Log::Info("Autopilot: level " + std::to_string(game.CurrentLevel) + " won in " + Seconds(LevelSeconds()) + " s");
    reported_ = true;
  }
}

}  // namespace airtime
