#pragma once
// The autopilot (the --autopilot option): drives the active player vehicle through the level that
// is running, towards the finish point that is shown, along the course's route, with the controls a
// player has: the vehicle input, the tutorial's OK buttons and the revive button. Lives on an
// object kept across scene loads and writes what happened to the log, with the level's time.

#include <memory>
#include <string>
#include <vector>

#include "gameplay/driving/key_recorder.h"
#include "gameplay/driving/route_driver.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace airtime {

class Engine;
class CourseRoute;
class VehicleController;
class Button;

class Autopilot final : public Component {
 public:
  const char* TypeName() const override { return "Autopilot"; }

  // Adds the autopilot to the engine on an object that survives scene loads.
  static Autopilot* Install(Engine& engine);
  // The same, pressing only keys and clicks (the player's own input handles the car) and writing
  // them to `scriptPath` as an input script.
  static Autopilot* InstallRecordingKeys(Engine& engine, const std::string& scriptPath);

  const RouteDriver& Driver() const { return *driver_; }
  // Leaves the wheel to whatever input the car is given (recorded controls played back) and
  // presses only the buttons, as a player at the keys would.
  void HandsOff() { steering_ = false; }
  // Game seconds since the running level started; negative before one has.
  double LevelSeconds() const;

 protected:
  void Update() override;

 private:
  void FollowLevel();
  void ChooseGoal();
  void FindLevelObjects();
  void TapTutorial();
  void Report();
  void Press(Button& button);

  std::shared_ptr<RouteDriver> driver_ = std::make_shared<RouteDriver>();
  std::unique_ptr<KeyRecorder> keys_;
  Ref<CourseRoute> route_;
  Ref<VehicleController> car_;
  // The level's tutorial OK buttons and finish points, shown or not, found once when it starts.
  std::vector<Ref<Button>> tutorialOks_;
  // The OK button showing, looked for again only after something's activity changed.
  Ref<Button> openOk_;
  ActivityWatch oksWatch_;
  std::vector<Ref<GameObject>> finishPoints_;
  double levelStart_ = -1;
  double tutorialSeen_ = -1;
  int lastObjectives_ = -1;
  bool reported_ = false;
  bool steering_ = true;
};

}  // namespace airtime
