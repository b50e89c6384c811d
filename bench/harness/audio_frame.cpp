// What sound costs the game's frame: a level played headless by the autopilot with OpenAL behind
// the mixer seam (a loopback device, so no sound card and the same work on every run). Every call
// the game makes into the sound backend is timed (voices started, stopped and adjusted, the
// listener placed, streams refilled, finished voices retired), summed per frame; beside it, the
// device's own mixing of each frame's 1/60 s, which a sound card's thread does off the frame.
//
// Options: --level N (default 1), --seconds S of game time (default 60), --quick (3 s, for ./check).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/harness/game_session.h"
#include "bench/harness/measure.h"
#include "platform/present/audio/openal/openal_mixer.h"

namespace {

using namespace airtime;
using airtime::bench::MonotonicNs;

constexpr int kRate = 44100;
constexpr int kFps = 60;

// Forwards to the device's mixer and keeps the time spent in it since the last Take().
class TimedMixer final : public AudioMixer {
  // Runs f, adding its wall time to spent_ (defined first: the overrides below use it).
  template <typename F>
  auto Time(F f) const {
    const int64_t start = MonotonicNs();
    if constexpr (std::is_void_v<decltype(f())>) {
      f();
      spent_ += MonotonicNs() - start;
    } else {
      auto result = f();
      spent_ += MonotonicNs() - start;
      return result;
    }
  }

 public:
  explicit TimedMixer(OpenAlMixer& device) : device_(device) {}
  VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& s) override {
    return Time([&] { return device_.Start(clip, s); });
  }
  void Stop(VoiceId v) override {
    Time([&] { device_.Stop(v); });
  }
  void Adjust(VoiceId v, const VoiceSettings& s) override {
    Time([&] { device_.Adjust(v, s); });
  }
  void SetListener(const ListenerPose& l) override {
    Time([&] { device_.SetListener(l); });
  }
  bool IsPlaying(VoiceId v) const override {
    return Time([&] { return device_.IsPlaying(v); });
  }
  void SetPaused(bool p) override {
    Time([&] { device_.SetPaused(p); });
  }
  void Update(float dt) override {
    Time([&] { device_.Update(dt); });
  }

  int64_t Take() {
    const int64_t ns = spent_;
    spent_ = 0;
    return ns;
  }

 private:
  OpenAlMixer& device_;
  mutable int64_t spent_ = 0;
};

// The device outlives the session's engine, which holds the timed mixer in front of it.
struct Rig {
  std::unique_ptr<OpenAlMixer> device = OpenAlMixer::OpenLoopback(kRate);
  TimedMixer* timed = nullptr;
};

void Report(const char* what, const std::vector<double>& us) {
  std::printf("  %-34s median %7.1f us   p99 %7.1f us   max %7.1f us\n", what, bench::Median(us),
              bench::Percentile(us, 99), bench::Percentile(us, 100));
}

}  // namespace

int main(int argc, char** argv) {
  int level = 1;
  double seconds = 60;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--quick")) seconds = 3;
    if (!std::strcmp(argv[i], "--level") && i + 1 < argc) level = std::atoi(argv[++i]);
    if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
  }
  Rig rig;
  if (!rig.device) {
    std::fprintf(stderr, "audio_frame: OpenAL has no loopback device here\n");
    return 1;
  }
  auto timed = std::make_unique<TimedMixer>(*rig.device);
  rig.timed = timed.get();
  std::vector<double> backend, mixing, frame;
  int maxVoices = 0;
  {
    bench::GameSession session(std::move(timed));
    if (!session.Error().empty() || !session.StartLevel(level)) {
      std::fprintf(stderr, "audio_frame: %s\n", session.Error().c_str());
      return 1;
    }
    session.EngageAutopilot();
    std::vector<int16_t> block(2 * kRate / kFps);
    rig.timed->Take();
    for (int f = 0; f < static_cast<int>(seconds * kFps) && !session.LevelOver(); ++f) {
      const int64_t start = MonotonicNs();
      session.GetEngine().RunFrame();
      frame.push_back((MonotonicNs() - start) / 1e3);
      backend.push_back(rig.timed->Take() / 1e3);
      const int64_t mixStart = MonotonicNs();
      rig.device->RenderSamples(block.data(), kRate / kFps);
      mixing.push_back((MonotonicNs() - mixStart) / 1e3);
      maxVoices = std::max(maxVoices, rig.device->PlayingCount());
    }
  }
  std::printf("audio_frame: level %d, %zu frames, at most %d voices; %s\n", level, frame.size(), maxVoices,
              bench::MachineLine().c_str());
  Report("sound backend calls per frame", backend);
  Report("mixing 1/60 s (the device's thread)", mixing);
  Report("whole frame, for scale", frame);
  return 0;
}
