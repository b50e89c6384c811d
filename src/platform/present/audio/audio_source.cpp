#include "platform/present/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/present/audio/audio_listener.h"
#include "platform/scene/reflection.h"

namespace airtime {
namespace {

float Level(float volume) {
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * AudioListener::Volume();
}

}  // namespace

void AudioSource::Play() {
  AudioMixer& mixer = AudioListener::Mixer();
  if (main_) mixer.Stop(main_);
  main_ = 0;
  if (!clip) return;
  main_ = mixer.Start(clip, VoiceSettings{Level(volume), loop, std::clamp(priority, 0, 256)});
  appliedVolume_ = volume;
}

void AudioSource::Stop() {
  AudioMixer& mixer = AudioListener::Mixer();
  if (main_) mixer.Stop(main_);
  main_ = 0;
  for (auto& [voice, scale] : oneShots_) mixer.Stop(voice);
  oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) return;
  VoiceId voice = AudioListener::Mixer().Start(
      oneShot, VoiceSettings{Level(volume * volumeScale), false, std::clamp(priority, 0, 256)});
  if (voice) oneShots_.emplace_back(voice, volumeScale);
  appliedVolume_ = volume;
}

bool AudioSource::IsPlaying() const {
  const AudioMixer& mixer = AudioListener::Mixer();
  if (main_ && mixer.IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const auto& v) { return mixer.IsPlaying(v.first); });
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  AudioMixer& mixer = AudioListener::Mixer();
  std::erase_if(oneShots_, [&](const auto& v) { return !mixer.IsPlaying(v.first); });
  if (main_ && !mixer.IsPlaying(main_)) main_ = 0;
  if (volume != appliedVolume_) SyncVolume();
}

void AudioSource::SyncVolume() {
  AudioMixer& mixer = AudioListener::Mixer();
  if (main_) mixer.SetVolume(main_, Level(volume));
  for (auto& [voice, scale] : oneShots_) mixer.SetVolume(voice, Level(volume * scale));
  appliedVolume_ = volume;
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Field("loop", &AudioSource::loop);
  t.Field("volume", &AudioSource::volume);
  t.Field("priority", &AudioSource::priority);
  t.Operation("Play", &AudioSource::Play);
  t.Operation("Stop", &AudioSource::Stop);
}

}  // namespace airtime
