#pragma once
// The AudioMixer on SDL_mixer: each voice is a mixer channel playing a decoded WAV chunk. When all
// channels are busy, a new voice takes the channel of the least important playing voice, if it is at
// least as important; otherwise it is refused.

#include <map>
#include <memory>
#include <string>

#include "platform/present/audio/audio_mixer.h"

struct Mix_Chunk;

namespace airtime {

class SdlMixer final : public AudioMixer {
 public:
  ~SdlMixer() override;
  // Opens the sound device; null (logged) when there is none, and the caller falls back to silence.
  static std::unique_ptr<SdlMixer> Open(int channels = 32);

  VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetPaused(bool paused) override;
  void Update(float unscaledDelta) override;

 private:
  struct Voice {
    int channel;
    int priority;
  };
  SdlMixer(int channels) : channels_(channels) {}
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  int FreeChannel(int priority);

  int channels_;
  bool paused_ = false;
  VoiceId nextId_ = 1;
  std::map<VoiceId, Voice> voices_;
  std::map<uint64_t, Mix_Chunk*> chunks_;  // by clip id; a clip that failed to load maps to null
};

}  // namespace airtime
