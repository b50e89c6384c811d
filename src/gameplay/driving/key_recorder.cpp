#include "gameplay/driving/key_recorder.h"

#include <algorithm>
#include <cmath>

#include "packages/vehicle/vehicle_controller.h"
#include "platform/present/input/input.h"

namespace airtime {
namespace {

enum Slot { kUp, kDown, kLeft, kRight, kSpace };
const Key kKeys[] = {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow, Key::Space};
constexpr double kShortestTap = 0.08;  // seconds: no finger taps faster

// Times are written rounded down, so each action runs in exactly the frame that read it here.
double Floor4(double t) { return std::floor(t * 10000.0) / 10000.0; }

}  // namespace

KeyRecorder::KeyRecorder(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {
  if (file_) std::fputs("# Keyboard line recorded by airtime --record-keys; replay with --input.\n", file_);
}

KeyRecorder::~KeyRecorder() {
  if (file_) std::fclose(file_);
}

void KeyRecorder::Comment(const std::string& text) {
  if (file_) std::fprintf(file_, "# %s\n", text.c_str());
}

void KeyRecorder::Click(const std::string& path, double nextFrame) {
  if (file_) std::fprintf(file_, "at %.4f click %s\n", Floor4(nextFrame), path.c_str());
}

void KeyRecorder::Set(Key key, bool down, double at) {
  for (int i = 0; i < 5; ++i) {
    if (kKeys[i] != key || held_[i] == down) continue;
    if (at - changed_[i] < kShortestTap) return;
    held_[i] = down;
    changed_[i] = at;
    Input::State().FeedKey(key, down);
    if (file_) std::fprintf(file_, "at %.4f key %s %s\n", Floor4(at), down ? "down" : "up", KeyName(key));
  }
}

void KeyRecorder::Drive(const VehicleControls& wanted, const VehicleController& car, double nextFrame) {
  const float speed = car.ForwardSpeed();
  const bool braking = wanted.brake > 0.3f || (wanted.throttle < -0.3f && speed > 1.0f);
  Set(Key::Space, braking, nextFrame);
  Set(Key::UpArrow, !braking && wanted.throttle > 0.3f, nextFrame);
  Set(Key::DownArrow, !braking && wanted.throttle < -0.3f, nextFrame);
  // The driver's steering is a share of the full analogue lock; a held key gives at most KeySteerLimit.
  const float keyShare = wanted.steering * car.SteerLimit(speed) / std::max(car.KeySteerLimit(speed), 0.1f);
  const bool right = held_[kRight] ? keyShare > 0.08f : keyShare > 0.3f;
  const bool left = held_[kLeft] ? keyShare < -0.08f : keyShare < -0.3f;
  Set(Key::RightArrow, right && !left, nextFrame);
  Set(Key::LeftArrow, left && !right, nextFrame);
}

}  // namespace airtime
