/*
 * Plays the start count as a chain of delayed calls. Start checks the clips and schedules
 * start_count, which plays a beep with a count clip, lowers c and schedules itself again. The
 * index c is the only state carried between calls, and the chain ends once it is negative.
 */
#include "gameplay/count_down.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/present/audio/audio_source.h"
#include "platform/scene/reflection.h"

namespace airtime {
namespace {

constexpr float kFirstCount = 1.0f;  // seconds of game time after the start
constexpr float kCountStep = 1.1f;
constexpr size_t kCountClips = 4;

}  // namespace

void CountDown::Describe(TypeBuilder<CountDown>& t) {
  t.Field("signal_beep", &CountDown::signal_beep);
  t.Field("counting_go", &CountDown::counting_go);
  t.Field("counting_source", &CountDown::counting_source);
  t.Field("signal_beep_source", &CountDown::signal_beep_source);
  t.Field("c", &CountDown::c);
  t.Operation("start_count", &CountDown::start_count);
}

void CountDown::Start() {
  if (counting_go.size() < kCountClips) {
    Log::Error("CountDown on '" + GetGameObject().Path() + "': counting_go holds " +
               std::to_string(counting_go.size()) + " clips, the count needs 4; no count is played");
    return;
  }
  Invoke("start_count", kFirstCount, [this] { start_count(); });
}

void CountDown::start_count() {
  // From c = 3 the sounds come at 1.0, 2.1, 3.2 and 4.3 seconds; the call at 5.4 finds -1 and
  // schedules nothing more.
  if (c < 0) return;
  // c is a described field, so it can start beyond the list even when Start found enough clips.
  if (c >= static_cast<int32_t>(counting_go.size())) {
    Log::Error("CountDown on '" + GetGameObject().Path() + "': count clip " + std::to_string(c) +
               " is outside counting_go; no count is played");
    return;
  }
  PlayOnce(signal_beep_source, "signal_beep_source", signal_beep);
  PlayOnce(counting_source, "counting_source", counting_go[c]);
  c = c - 1;
  Invoke("start_count", kCountStep, [this] { start_count(); });
}

// A missing source costs only its own sound: the error is logged and the count goes on.
void CountDown::PlayOnce(const Ref<AudioSource>& source, const char* field, const AudioClipPtr& clip) {
  if (AudioSource* s = source.Get())
    s->PlayOneShot(clip);
  else
    Log::Error("CountDown on '" + GetGameObject().Path() + "': " + field + " is not set; a count sound is skipped");
}

}  // namespace airtime
