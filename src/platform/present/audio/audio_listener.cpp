/*
 * Keeps the process-wide pause, volumes, bound mixer and list of fading voices behind
 * AudioListener's static methods. Sources hand a voice over with FadeOut; UpdateFades then lowers
 * it each frame until it is stopped, unless TakeBackFade returns it to a source first. None of
 * this state is locked.
 */
#include "platform/present/audio/audio_listener.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace airtime {
namespace {

// A voice that its source has let go of. `settings` is a full copy because Adjust takes pitch and
// position along with the volume.
struct Fade {
  VoiceId voice;
  std::string clip;
  VoiceSettings settings;
  float startVolume;
  float seconds;
  float elapsed = 0;
};

bool paused = false;
float volume = 1;
float groupVolumes[2] = {1, 1};
AudioMixer* bound = nullptr;
std::vector<Fade> fades;

// NaN is caught first, since std::clamp would let it through.
float Clamp01OrZero(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void AudioListener::SetPause(bool pause) {
  paused = pause;
  Mixer().SetPaused(pause);
}

bool AudioListener::Pause() { return paused; }

void AudioListener::SetVolume(float v) { volume = Clamp01OrZero(v); }

float AudioListener::Volume() { return volume; }

void AudioListener::SetGroupVolume(AudioGroup group, float v) {
  groupVolumes[static_cast<int>(group)] = Clamp01OrZero(v);
}

float AudioListener::GroupVolume(AudioGroup group) { return groupVolumes[static_cast<int>(group)]; }

AudioMixer& AudioListener::Mixer() {
  static NullMixer silent;
  return bound ? *bound : silent;
}

// The order matters: the fading voices are stopped through the old mixer before `bound` changes,
// as their ids mean nothing to the new one.
void AudioListener::BindMixer(AudioMixer* mixer) {
  // Fades belong to the mixer that plays them.
  for (const Fade& f : fades) Mixer().Stop(f.voice);
  fades.clear();
  bound = mixer;
  if (bound) bound->SetPaused(paused);
}

void AudioListener::FadeOut(VoiceId voice, const std::string& clipPath, const VoiceSettings& settings, float seconds) {
  if (voice == 0) return;
  // Written as a negation so that NaN stops at once too; a zero duration would otherwise be
  // divided by later.
  if (!(seconds > 0)) {
    Mixer().Stop(voice);
    return;
  }
  fades.push_back({voice, clipPath, settings, settings.volume, seconds});
}

VoiceId AudioListener::TakeBackFade(const std::string& clipPath, float& level) {
  auto it = std::find_if(fades.begin(), fades.end(), [&](const Fade& f) { return f.clip == clipPath; });
  // A fade whose voice has already ended is left for UpdateFades to remove.
  if (it == fades.end() || !Mixer().IsPlaying(it->voice)) return 0;
  const VoiceId voice = it->voice;
  // After 0.5 of 1.5 seconds the level is about 0.67.
  level = std::clamp(1 - it->elapsed / it->seconds, 0.0f, 1.0f);
  fades.erase(it);
  return voice;
}

void AudioListener::UpdateFades(float unscaledDelta) {
  if (paused || fades.empty()) return;
  AudioMixer& mixer = Mixer();
  std::erase_if(fades, [&](Fade& f) {
    f.elapsed += unscaledDelta;
    if (f.elapsed >= f.seconds || !mixer.IsPlaying(f.voice)) {
      mixer.Stop(f.voice);
      return true;
    }
    // Scaled from the starting volume, not the last one, so the fade is linear: 0.6 is at 0.3
    // halfway through.
    f.settings.volume = f.startVolume * (1 - f.elapsed / f.seconds);
    mixer.Adjust(f.voice, f.settings);
    return false;
  });
}

int AudioListener::FadingCount() { return static_cast<int>(fades.size()); }

}  // namespace airtime
