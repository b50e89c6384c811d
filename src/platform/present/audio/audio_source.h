#pragma once
// A sound player on a scene object. Play() plays `clip` (restarting it), PlayOneShot() layers a
// clip over whatever is playing, Stop() silences both. A source whose object is deactivated or
// which is disabled stops; with `playOnAwake` it starts `clip` again each time it is enabled.
//
// A `spatial` source is heard from its object's place in the world, quieter with distance from
// the listener (the main camera) and Doppler-shifted by its motion. A `music` source belongs to the
// music group (the player's music volume), streams its clip, fades in when it starts and fades out
// when it stops, so the music of one scene cross-fades into the next one's (and a looped theme that
// the next scene plays too goes on where it was).

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/present/audio/audio_clip.h"
#include "platform/present/audio/audio_mixer.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class AudioSource final : public Component {
 public:
  // Scene-file fields, by member name.
  static void Describe(TypeBuilder<AudioSource>& t);

  static constexpr float kMusicFadeSeconds = 1.5f;

  AudioClipPtr clip;
  bool playOnAwake = true;
  bool loop = false;
  float volume = 1;    // 0..1; changes reach playing voices
  float pitch = 1;     // playback rate, 0.25..4; changes reach playing voices
  int priority = 128;  // 0 most important .. 256 least
  bool spatial = false;
  float minDistance = 5;    // metres of full volume around a spatial source
  float maxDistance = 400;  // metres beyond which it gets no quieter
  bool music = false;

  void Play();
  void Stop();
  // Plays `oneShot` once at `volumeScale` times the source volume, leaving the main clip playing.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  // Plays `oneShot` once, with this source's settings, from a fixed place in the world instead of
  // the source's own; it plays on by itself to its end.
  void PlayOneShotAt(const AudioClipPtr& oneShot, const Vector3& position, float volumeScale = 1);
  // The main clip or a one-shot is playing (also while the global pause holds them).
  bool IsPlaying() const;

  const char* TypeName() const override { return "AudioSource"; }
  bool PresentationOnly() const override { return true; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;  // after every Update, so changes made this frame are heard this frame

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  VoiceSettings SettingsFor(float volumeScale) const;
  void SyncVoices();

  VoiceId main_ = 0;
  std::string mainClip_;  // the path of the clip main_ plays
  std::vector<OneShot> oneShots_;
  float fade_ = 1;  // music fade-in, 0..1
  Vector3 lastPosition_{0, 0, 0};
  bool havePosition_ = false;
  Vector3 velocity_{0, 0, 0};
  VoiceSettings applied_;  // what the voices were last given
};

}  // namespace airtime
