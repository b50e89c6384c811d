#pragma once
// The engine system that owns the sound backend: it installs the mixer as AudioListener::Mixer()
// and lets it retire finished voices once per frame (after LateUpdate).

#include <memory>

#include "platform/core/engine_system.h"
#include "platform/present/audio/audio_mixer.h"

namespace airtime {

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioMixer> mixer);
  ~AudioSystem() override;

  const char* SystemName() const override { return "Audio"; }
  void AfterLateUpdate() override;
  AudioMixer& Mixer() { return *mixer_; }

 private:
  std::unique_ptr<AudioMixer> mixer_;
};

}  // namespace airtime
