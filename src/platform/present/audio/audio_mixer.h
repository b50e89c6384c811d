#pragma once
// What a sound backend does for the engine: start, stop and adjust voices (one playing clip each),
// and pause everything at once. SDL_mixer implements it windowed, the headless mixer for tests and
// runs without a sound device. All calls come from the main thread.

#include <cstdint>
#include <memory>

#include "platform/present/audio/audio_clip.h"

namespace airtime {

using VoiceId = uint64_t;  // 0 is never a voice

struct VoiceSettings {
  float volume = 1;  // 0..1, already combined with the listener volume by the caller
  bool loop = false;
  int priority = 128;  // 0 most important .. 256 least; decides which voice is dropped when full
};

class AudioMixer {
 public:
  virtual ~AudioMixer() = default;
  // Returns 0 when the clip cannot be played (no free voice of lower importance, unreadable file).
  // While the mixer is paused the new voice starts paused.
  virtual VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // True from Start until the clip ends (never for a loop) or Stop; still true while paused.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // The global pause: every voice holds its place and resumes from there.
  virtual void SetPaused(bool paused) = 0;
  // Once per frame with the frame's real duration: finished voices are let go.
  virtual void Update(float unscaledDelta) = 0;
};

// Plays nothing; every voice has ended at once. Used when no audio system is installed.
class NullMixer final : public AudioMixer {
 public:
  VoiceId Start(const AudioClipPtr&, const VoiceSettings&) override { return 0; }
  void Stop(VoiceId) override {}
  void SetVolume(VoiceId, float) override {}
  bool IsPlaying(VoiceId) const override { return false; }
  void SetPaused(bool) override {}
  void Update(float) override {}
};

}  // namespace airtime
