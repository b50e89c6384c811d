#pragma once
// The engine system that owns the sound backend: it installs the mixer as AudioListener::Mixer()
// and, once per frame after LateUpdate, puts the listener on the main camera, applies the player's
// music and effects volumes, moves fades on and lets the mixer retire finished voices.

#include <memory>

#include "platform/core/engine_system.h"
#include "platform/core/object.h"
#include "platform/present/audio/audio_mixer.h"

namespace airtime {

class Camera;

class AudioSystem final : public EngineSystem {
 public:
  // Preference keys (0..100) the settings screen writes.
  static constexpr const char* kMusicVolumeKey = "MusicVolume";
  static constexpr const char* kEffectsVolumeKey = "EffectsVolume";
  static constexpr int kDefaultMusicVolume = 80;
  static constexpr int kDefaultEffectsVolume = 100;

  explicit AudioSystem(std::unique_ptr<AudioMixer> mixer);
  ~AudioSystem() override;

  const char* SystemName() const override { return "Audio"; }
  void AfterLateUpdate() override;
  void OnSceneSwitched(Scene& scene) override;
  AudioMixer& Mixer() { return *mixer_; }
  const ListenerPose& Listener() const { return listener_; }

 private:
  void PlaceListener();

  std::unique_ptr<AudioMixer> mixer_;
  Ref<Camera> camera_;  // the main camera, looked up again when it goes
  ListenerPose listener_;
  bool placed_ = false;
};

}  // namespace airtime
