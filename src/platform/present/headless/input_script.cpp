/*
 * Turns script text into a list of timed actions and plays them into an InputState. Parsing goes
 * line by line, checks the time itself and leaves the rest of the line to ParseAction, where an
 * empty string means success. In play, Pump compares the engine's clock with the next action and
 * runs those that are due, in script order. Keys, touches and clicks join the input state's queue,
 * vehicle values are written directly, and a quit starts a countdown that later pumps finish.
 */
#include "platform/present/headless/input_script.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/present/input/input_state.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/ui_layout.h"
#include "platform/present/ui/ui_raycast.h"
#include "platform/storage/regular_file.h"

namespace airtime {
namespace {

// Script clicks use their own finger so they never mix with a touch the script holds down.
constexpr int kClickFinger = kScriptClickFingerId;
// A quit waits this many frames, so a click or key release queued just before it still lands.
constexpr int kQuitDelayFrames = 2;

// The whole text must be a number: "1.5s" stops at the 's' and fails, and so do empty text, "nan"
// and values too large for a float. `out` is overwritten even on failure.
bool ParseFloat(const std::string& text, float& out) {
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return !text.empty() && *end == '\0' && std::isfinite(out);
}

// Dropping '\r' as well lets scripts with Windows line ends parse. A blank string gives an empty
// one.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Parses the words after "at T"; returns an error text, empty when fine.
std::string ParseAction(std::istringstream& words, const std::string& rest, InputAction& a) {
  std::string verb;
  words >> verb;
  std::vector<std::string> args;
  for (std::string w; words >> w;) args.push_back(w);
  // `first` is the index of x in `args`. Touch passes 1, as args[0] holds down, move or up, so
  // "touch down 10 20 1" has four args, the most allowed, and the last is the finger.
  auto point = [&](size_t first) -> std::string {
    if (args.size() < first + 2 || args.size() > first + 3) return "expected x y [finger]";
    if (!ParseFloat(args[first], a.point.x) || !ParseFloat(args[first + 1], a.point.y)) return "bad coordinates";
    if (args.size() == first + 3) {
      float finger = 0;
      // Whole numbers below the click finger only: a larger float does not fit an int.
      if (!ParseFloat(args[first + 2], finger) || finger != std::floor(finger) || finger < 0 || finger >= kClickFinger)
        return "bad finger id '" + args[first + 2] + "'";
      a.fingerId = static_cast<int>(finger);
    }
    return {};
  };
  if (verb == "click") {
    size_t at = rest.find("click");
    a.kind = InputAction::Kind::Click;
    // The target comes from the raw line and not from `args`, so an object path may contain
    // spaces. The 5 skips the word "click" itself; the words before it are "at" and a number, so
    // the first match is the verb.
    a.target = Trim(rest.substr(at + 5));
    return a.target.empty() ? "click needs an object path or name" : "";
  }
  if (verb == "key") {
    if (args.size() != 2 || (args[0] != "down" && args[0] != "up")) return "expected 'key down NAME' or 'key up NAME'";
    auto key = KeyFromName(args[1]);
    if (!key) return "unknown key '" + args[1] + "'";
    a.kind = args[0] == "down" ? InputAction::Kind::KeyDown : InputAction::Kind::KeyUp;
    a.key = *key;
    return {};
  }
  if (verb == "touch") {
    if (args.empty()) return "expected 'touch down|move|up x y'";
    if (args[0] == "down")
      a.kind = InputAction::Kind::TouchDown;
    else if (args[0] == "move")
      a.kind = InputAction::Kind::TouchMove;
    else if (args[0] == "up")
      a.kind = InputAction::Kind::TouchUp;
    else
      return "unknown touch action '" + args[0] + "'";
    return point(1);
  }
  if (verb == "vehicle") {
    if (args.size() != 2 || (args[0] != "throttle" && args[0] != "steer" && args[0] != "brake"))
      return "expected 'vehicle throttle|steer|brake VALUE'";
    a.kind = InputAction::Kind::Vehicle;
    a.target = args[0];
    if (!ParseFloat(args[1], a.value)) return "bad value '" + args[1] + "'";
    return {};
  }
  if (verb == "quit") {
    a.kind = InputAction::Kind::Quit;
    return args.empty() ? "" : "quit takes no arguments";
  }
  return verb.empty() ? "missing action" : "unknown action '" + verb + "'";
}

// The active scene wins over the persistent one when both have the path. Only a target without a
// slash falls back to the engine-wide search, so a mistyped path is not taken for a name.
GameObject* FindTarget(Engine& engine, const std::string& target) {
  SceneManager& scenes = engine.Scenes();
  for (Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()})
    if (GameObject* found = scene->FindByPath(target)) return found;
  if (target.find('/') == std::string::npos) return engine.Find(target);
  return nullptr;
}

}  // namespace

// `out` is cleared first and filled as lines pass, so after a failure it still holds the actions
// before the bad line. `error` is written only on failure.
bool ParseInputScript(const std::string& text, const std::string& name, InputScript& out, std::string& error) {
  out = InputScript{name, {}};
  std::istringstream lines(text);
  std::string line;
  double last = 0;
  // Blank and comment lines count too, so the number in a message matches the text file.
  for (int number = 1; std::getline(lines, line); ++number) {
    // A '#' starts a comment anywhere in the line, so a click target cannot contain one.
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string at, time;
    words >> at >> time;
    InputAction action;
    action.line = number;
    float seconds = 0;
    std::string fault;
    if (at != "at")
      fault = "a line starts with 'at SECONDS'";
    else if (!ParseFloat(time, seconds) || seconds < 0)
      fault = "bad time '" + time + "'";
    else if (seconds < last)
      fault = "time " + time + " is before the previous action's";
    else
      fault = ParseAction(words, line, action);
    if (!fault.empty()) {
      error = name + ":" + std::to_string(number) + ": " + fault;
      return false;
    }
    action.time = last = seconds;
    out.actions.push_back(action);
  }
  return true;
}

bool LoadInputScript(const std::string& file, InputScript& out, std::string& error) {
  // A script is lines of text; anything this large is not one.
  constexpr size_t kMaxScriptBytes = size_t{16} << 20;
  FileRead read = ReadRegularFile(file, kMaxScriptBytes);
  if (!read.Ok()) {
    error = file + ": cannot read the input script (" + read.reason + ")";
    return false;
  }
  return ParseInputScript(read.text, file, out, error);
}

InputScriptPlayer::InputScriptPlayer(Engine& engine, InputScript script, bool quitWhenDone)
    : engine_(engine), script_(std::move(script)), quitWhenDone_(quitWhenDone) {}

void InputScriptPlayer::Pump(InputState& input) {
  // Counting down before running actions keeps the frame that schedules the quit out of the count.
  // With a click and a quit both due in frame 10, the press lands in 10, the release in 11, and
  // the quit is requested in 12.
  if (quitCountdown_ > 0 && --quitCountdown_ == 0) engine_.RequestQuit();
  // The slack absorbs rounding in the clock: at 1.9999999995 an action timed 2 already runs.
  double now = engine_.Clock().realTime + 1e-9;
  while (next_ < script_.actions.size() && script_.actions[next_].time <= now) Run(script_.actions[next_++], input);
  // `quitScheduled_` is never cleared, so the end of the script neither restarts a countdown begun
  // by a quit action nor asks again after it has run out.
  if (Done() && quitWhenDone_ && quitCountdown_ == 0 && !quitScheduled_) ScheduleQuit();
}

void InputScriptPlayer::ScheduleQuit() {
  quitScheduled_ = true;
  quitCountdown_ = kQuitDelayFrames;
}

void InputScriptPlayer::Run(const InputAction& a, InputState& input) {
  switch (a.kind) {
    case InputAction::Kind::Click:
      Click(a, input);
      break;
    case InputAction::Kind::KeyDown:
      input.FeedKey(a.key, true);
      break;
    case InputAction::Kind::KeyUp:
      input.FeedKey(a.key, false);
      break;
    case InputAction::Kind::TouchDown:
      input.FeedTouchDown(a.fingerId, a.point);
      break;
    case InputAction::Kind::TouchMove:
      input.FeedTouchMove(a.fingerId, a.point);
      break;
    case InputAction::Kind::TouchUp:
      input.FeedTouchUp(a.fingerId, a.point);
      break;
    case InputAction::Kind::Vehicle: {
      VehicleInputState& v = input.ScriptedVehicle();
      // A script built in code has not been through the parser's finite check, so it is repeated
      // here. Out-of-range values are then clamped: throttle 1.5 becomes 1 and brake -0.5 becomes
      // 0. The value stays until another action changes it.
      float value = std::isfinite(a.value) ? a.value : 0.0f;
      if (a.target == "throttle")
        v.throttle = Clamp(value, -1, 1);
      else if (a.target == "steer")
        v.steer = Clamp(value, -1, 1);
      else
        v.brake = Clamp01(value);
      v.scripted = true;
      break;
    }
    case InputAction::Kind::Quit:
      if (!quitScheduled_) ScheduleQuit();
      break;
  }
}

void InputScriptPlayer::Click(const InputAction& a, InputState& input) {
  std::string where = script_.name + ":" + std::to_string(a.line) + ": ";
  // The target is looked up when the click is queued. If two clicks are due in the same pump, the
  // second is resolved before the first has had any effect.
  GameObject* object = FindTarget(engine_, a.target);
  if (!object) {
    Log::Error(where + "no object '" + a.target + "' to click");
    return;
  }
  Rect rect = UIScreenRect(*object);
  if (rect.width <= 0 || rect.height <= 0) {
    Log::Error(where + "'" + a.target + "' is not a UI element on a canvas");
    return;
  }
  Vector2 point = rect.Center();
  // The target may be a label or icon inside a button, so the nearest Button at or above it is the
  // one expected to be hit. Without such a button there is nothing to compare and no warning. A
  // mismatch is only reported; the click is still sent.
  Button* wanted = object->GetComponentInParent<Button>();
  if (Button* hit = UIButtonAt(point); wanted && hit != wanted) {
    std::string landed = "no button";
    if (hit) landed = std::string("'").append(hit->GetGameObject().Path()).append("'");
    Log::Warning(where + "the click on '" + a.target + "' lands on " + landed);
  }
  // Down now, up in the next frame (the input state never lands both in one frame).
  input.FeedTouchDown(kClickFinger, point);
  input.FeedTouchUp(kClickFinger, point);
}

}  // namespace airtime
