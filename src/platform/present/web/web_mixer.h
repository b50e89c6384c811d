#pragma once
// The AudioMixer on Web Audio. Voice bookkeeping (lengths, pause, which voice gives way when all are
// busy) is the headless mixer's, so the game sees the same rules in the browser; this class plays
// what it keeps: each voice is an AudioBufferSourceNode through its own gain node. WAV files are
// decoded by the browser once per clip. Browsers keep sound off until the first tap or key press.

#include <set>

#include "platform/present/audio/audio_mixer.h"
#include "platform/present/headless/headless_mixer.h"

namespace airtime {

class WebMixer final : public AudioMixer {
 public:
  explicit WebMixer(int maxVoices = 32);
  ~WebMixer() override;

  VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override { return voices_.IsPlaying(voice); }
  void SetPaused(bool paused) override;
  void Update(float unscaledDelta) override;

 private:
  // Silences the sounds of voices the bookkeeping has let go (stopped, finished, given way).
  void ReleaseEnded();

  HeadlessMixer voices_;
  std::set<VoiceId> sounding_;  // voices the page may still be playing
};

}  // namespace airtime
