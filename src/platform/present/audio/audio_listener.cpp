#include "platform/present/audio/audio_listener.h"

#include <cmath>

#include "platform/present/audio/audio_mixer.h"

namespace airtime {
namespace {

bool paused = false;
float volume = 1;
AudioMixer* bound = nullptr;

}  // namespace

void AudioListener::SetPause(bool pause) {
  paused = pause;
  Mixer().SetPaused(pause);
}

bool AudioListener::Pause() { return paused; }

void AudioListener::SetVolume(float v) { volume = std::isnan(v) ? 0.0f : std::fmin(1.0f, std::fmax(0.0f, v)); }

float AudioListener::Volume() { return volume; }

AudioMixer& AudioListener::Mixer() {
  static NullMixer silent;
  return bound ? *bound : silent;
}

void AudioListener::BindMixer(AudioMixer* mixer) {
  bound = mixer;
  if (bound) bound->SetPaused(paused);
}

}  // namespace airtime
