/*
 * Drives the audio once per frame: preferences become group volumes, the camera's pose becomes the
 * listener's, then fades advance and the mixer updates. The object owns the mixer, while
 * AudioListener holds only a raw pointer to it, so construction binds it and destruction has to
 * unbind it.
 */
#include "platform/present/audio/audio_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/render/camera.h"
#include "platform/storage/preferences.h"

namespace airtime {
namespace {

// Clamped before scaling, so a stored 80 gives 0.8 and 150 gives 1.
float PercentPreference(const char* key, int fallback) {
  return static_cast<float>(std::clamp(Preferences::GetInt(key, fallback), 0, 100)) / 100.0f;
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioMixer> mixer)
    : mixer_(mixer ? std::move(mixer) : std::make_unique<NullMixer>()) {
  AudioListener::BindMixer(mixer_.get());
}

AudioSystem::~AudioSystem() {
  // Unbinds only its own mixer, so one bound later by another system stays in use. This runs while
  // `mixer_` is still alive, as BindMixer stops the fading voices through it.
  if (&AudioListener::Mixer() == mixer_.get()) AudioListener::BindMixer(nullptr);
}

// The next PlaceListener looks the camera up again and clears `placed_`, so the jump between
// scenes does not count as motion.
void AudioSystem::OnSceneSwitched(Scene&) { camera_ = {}; }

void AudioSystem::AfterLateUpdate() {
  // Read every frame, so a settings slider is heard while it moves; a run that plays to nobody
  // needs neither the volumes nor where the listener is.
  const Engine* engine = Engine::CurrentOrNull();
  // Having no current engine counts as presenting.
  if (!engine || engine->Presents()) {
    AudioListener::SetGroupVolume(AudioGroup::Music, PercentPreference(kMusicVolumeKey, kDefaultMusicVolume));
    AudioListener::SetGroupVolume(AudioGroup::Effects, PercentPreference(kEffectsVolumeKey, kDefaultEffectsVolume));
    PlaceListener();
  }
  AudioListener::UpdateFades(Time::UnscaledDeltaTime());
  mixer_->Update(Time::UnscaledDeltaTime());
}

void AudioSystem::PlaceListener() {
  Camera* camera = camera_.Get();
  if (!camera || !camera->IsActiveAndEnabled()) {
    camera = Camera::Main();
    camera_ = camera;
    placed_ = false;
  }
  // Without a main camera the listener stays where it last was.
  if (!camera) return;
  const Transform& t = camera->GetTransform();
  const Vector3 position = t.Position();
  const float dt = Time::DeltaTime();
  // The first placement on a camera has no earlier position to compare with, so its velocity is
  // zero.
  listener_.velocity = placed_ && dt > 0 ? (position - listener_.position) / dt : Vector3{0, 0, 0};
  listener_.position = position;
  listener_.forward = t.Forward();
  listener_.up = t.Up();
  placed_ = true;
  mixer_->SetListener(listener_);
}

}  // namespace airtime
