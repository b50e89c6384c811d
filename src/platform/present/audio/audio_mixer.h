#pragma once
// What a sound backend does for the engine: start, stop and adjust voices (one playing clip each),
// place the listener, and pause everything at once. OpenAL implements it on a sound device (desktop
// and web), the headless mixer for tests and runs without one. All calls come from the main thread.

#include <cstdint>
#include <memory>

#include "platform/core/math.h"
#include "platform/present/audio/audio_clip.h"

namespace airtime {

using VoiceId = uint64_t;  // 0 is never a voice

struct VoiceSettings {
  // May change while the voice plays (AudioMixer::Adjust).
  float volume = 1;           // 0..1, already combined with the listener and group volumes by the caller
  float pitch = 1;            // playback rate: 2 plays an octave higher and twice as fast
  Vector3 position{0, 0, 0};  // world metres; only for spatial voices
  Vector3 velocity{0, 0, 0};  // world metres per second, for the Doppler shift; only for spatial voices
  // Fixed when the voice starts.
  bool loop = false;
  int priority = 128;       // 0 most important .. 256 least; decides which voice is dropped when full
  bool spatial = false;     // placed in the world; otherwise heard at the listener, undimmed
  float minDistance = 5;    // metres: full volume inside, halved at twice this distance
  float maxDistance = 400;  // metres: no quieter beyond
  bool stream = false;      // decoded bit by bit while it plays (music), not all at once
};

// Where the world is heard from: the main camera.
struct ListenerPose {
  Vector3 position{0, 0, 0};
  Vector3 velocity{0, 0, 0};
  Vector3 forward{0, 0, 1};
  Vector3 up{0, 1, 0};
};

// The distance model every backend follows (OpenAL's inverse distance, clamped): 1 inside
// `minDistance`, minDistance / distance beyond it, held at its value at `maxDistance`.
float DistanceGain(float distance, float minDistance, float maxDistance);
// The volume a voice reaches the listener with (its volume times the distance gain when spatial).
float HeardVolume(const VoiceSettings& voice, const ListenerPose& listener);

class AudioMixer {
 public:
  virtual ~AudioMixer() = default;
  // Returns 0 when the clip cannot be played (no free voice of lower importance, unreadable file).
  // While the mixer is paused the new voice starts paused.
  virtual VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // Takes volume, pitch, position and velocity from `settings`; the rest stays as started.
  virtual void Adjust(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual void SetListener(const ListenerPose& listener) = 0;
  // True from Start until the clip ends (never for a loop) or Stop; still true while paused.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // The global pause: every voice holds its place and resumes from there.
  virtual void SetPaused(bool paused) = 0;
  // Once per frame with the frame's real duration: finished voices are let go, streams refilled.
  virtual void Update(float unscaledDelta) = 0;
};

// Plays nothing; every voice has ended at once. Used when no audio system is installed.
class NullMixer final : public AudioMixer {
 public:
  VoiceId Start(const AudioClipPtr&, const VoiceSettings&) override { return 0; }
  void Stop(VoiceId) override {}
  void Adjust(VoiceId, const VoiceSettings&) override {}
  void SetListener(const ListenerPose&) override {}
  bool IsPlaying(VoiceId) const override { return false; }
  void SetPaused(bool) override {}
  void Update(float) override {}
};

}  // namespace airtime
