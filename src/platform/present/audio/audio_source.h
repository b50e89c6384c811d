#pragma once
// A sound player on a scene object. Play() plays `clip` (restarting it), PlayOneShot() layers a
// clip over whatever is playing, Stop() silences both. A source whose object is deactivated or
// which is disabled stops; with `playOnAwake` it starts `clip` again each time it is enabled.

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

  AudioClipPtr clip;
  bool playOnAwake = true;
  bool loop = false;
  float volume = 1;    // 0..1; changes reach playing voices
  int priority = 128;  // 0 most important .. 256 least

  void Play();
  void Stop();
  // Plays `oneShot` once at `volumeScale` times the source volume, leaving the main clip playing.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  // The main clip or a one-shot is playing (also while the global pause holds them).
  bool IsPlaying() const;

  const char* TypeName() const override { return "AudioSource"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SyncVolume();

  VoiceId main_ = 0;
  std::vector<std::pair<VoiceId, float>> oneShots_;  // voice, volume scale
  float appliedVolume_ = -1;
};

}  // namespace airtime
