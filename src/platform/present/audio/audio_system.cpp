#include "platform/present/audio/audio_system.h"

#include "platform/core/time.h"
#include "platform/present/audio/audio_listener.h"

namespace airtime {

AudioSystem::AudioSystem(std::unique_ptr<AudioMixer> mixer)
    : mixer_(mixer ? std::move(mixer) : std::make_unique<NullMixer>()) {
  AudioListener::BindMixer(mixer_.get());
}

AudioSystem::~AudioSystem() {
  if (&AudioListener::Mixer() == mixer_.get()) AudioListener::BindMixer(nullptr);
}

void AudioSystem::AfterLateUpdate() { mixer_->Update(Time::UnscaledDeltaTime()); }

}  // namespace airtime
