/*
 * Plays one main clip and any number of layered one-shots for a scene object through the bound
 * mixer. Play, PlayOneShot and the per-frame LateUpdate all derive a voice's settings from the
 * public fields with SettingsFor, and `applied_` remembers the last set, so SyncVoices calls the
 * mixer only when something audible has changed. Music starts silent and rises through `fade_`; on
 * Stop its voice passes to AudioListener, from which a later Play of the same looped clip can take
 * it back.
 */
#include "platform/present/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/scene/reflection.h"

namespace airtime {
namespace {

float Clamped(float v, float lo, float hi, float fallback) { return std::isnan(v) ? fallback : std::clamp(v, lo, hi); }

// Compares just what Adjust can change on a playing voice; loop, priority and distances are fixed
// at the start.
bool SameAdjustables(const VoiceSettings& a, const VoiceSettings& b) {
  return a.volume == b.volume && a.pitch == b.pitch && a.position == b.position && a.velocity == b.velocity;
}

}  // namespace

VoiceSettings AudioSource::SettingsFor(float volumeScale) const {
  VoiceSettings s;
  const AudioGroup group = music ? AudioGroup::Music : AudioGroup::Effects;
  // Source volume and scale are clamped together before the other factors apply. Volume 0.8 at
  // scale 0.5, with a level of 0.8 and no fade, gives 0.32.
  s.volume = Clamped(volume * volumeScale, 0, 1, 0) * AudioListener::Level(group) * fade_;
  s.pitch = Clamped(pitch, 0.25f, 4, 1);
  s.priority = std::clamp(priority, 0, 256);
  s.spatial = spatial;
  if (spatial) {
    s.position = lastPosition_;
    s.velocity = velocity_;
    s.minDistance = std::max(0.01f, Clamped(minDistance, 0.01f, 1e6f, 5));
    // The far distance is kept at or above the near one, so the range is never inverted.
    s.maxDistance = std::max(s.minDistance, Clamped(maxDistance, 0.01f, 1e6f, 400));
  }
  s.stream = music;
  return s;
}

void AudioSource::Play() {
  AudioMixer& mixer = AudioListener::Mixer();
  // A restart cuts the old voice at once, even for music; only Stop fades it.
  if (main_) mixer.Stop(main_);
  main_ = 0;
  if (!clip) return;
  // LateUpdate may not have run yet, so the position is taken here; otherwise the sound would
  // start at a stale place.
  if (spatial && !havePosition_) {
    lastPosition_ = GetGameObject().GetTransform().Position();
    havePosition_ = true;
  }
  fade_ = music ? 0.0f : 1.0f;
  mainClip_ = clip->Path();
  if (music && loop) {
    float level = 0;
    // The voice keeps its place in the clip, and the fade-in resumes from the level the fade-out
    // had reached.
    if (VoiceId voice = AudioListener::TakeBackFade(mainClip_, level)) {
      main_ = voice;
      fade_ = level;
      // No computed volume is negative, so SyncVoices is sure to see a difference and adjust the
      // voice.
      applied_.volume = -1;  // the fade left it quieter: set it afresh
      SyncVoices();
      return;
    }
  }
  VoiceSettings s = SettingsFor(1);
  s.loop = loop;
  // If the mixer returns 0, `main_` stays 0 and the source counts as not playing.
  main_ = mixer.Start(clip, s);
  applied_ = s;
}

void AudioSource::Stop() {
  AudioMixer& mixer = AudioListener::Mixer();
  if (main_) {
    // The fade starts from `applied_`, the volume last given to the voice, so music stopped during
    // its fade-in does not jump up first.
    if (music)
      AudioListener::FadeOut(main_, mainClip_, applied_, kMusicFadeSeconds);
    else
      mixer.Stop(main_);
  }
  main_ = 0;
  for (const OneShot& shot : oneShots_) mixer.Stop(shot.voice);
  oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) return;
  if (spatial && !havePosition_) {
    lastPosition_ = GetGameObject().GetTransform().Position();
    havePosition_ = true;
  }
  VoiceSettings s = SettingsFor(volumeScale);
  s.stream = false;
  AudioMixer& mixer = AudioListener::Mixer();
  // Finished ones go here too: a run that plays to nobody never runs LateUpdate.
  std::erase_if(oneShots_, [&](const OneShot& v) { return !mixer.IsPlaying(v.voice); });
  VoiceId voice = mixer.Start(oneShot, s);
  if (voice) oneShots_.push_back({voice, volumeScale});
  // With a main voice, `applied_` is left alone so that a change it has not yet received is still
  // noticed by SyncVoices.
  if (!main_) applied_ = SettingsFor(1);
}

void AudioSource::PlayOneShotAt(const AudioClipPtr& oneShot, const Vector3& position, float volumeScale) {
  if (!oneShot) return;
  VoiceSettings s = SettingsFor(volumeScale);
  s.stream = false;
  s.spatial = true;
  s.position = position;
  s.velocity = Vector3{0, 0, 0};
  // SettingsFor fills the distances only for spatial sources, so a flat source has to supply them
  // here.
  if (!spatial) s.minDistance = minDistance, s.maxDistance = std::max(minDistance, maxDistance);
  // The voice id is dropped on purpose: neither Stop nor later changes to the source reach this
  // voice.
  AudioListener::Mixer().Start(oneShot, s);
}

bool AudioSource::IsPlaying() const {
  const AudioMixer& mixer = AudioListener::Mixer();
  if (main_ && mixer.IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& v) { return mixer.IsPlaying(v.voice); });
}

void AudioSource::OnEnable() {
  // Must come before Play. Forgetting the old position keeps a move made while disabled from
  // counting as speed.
  havePosition_ = false;
  velocity_ = Vector3{0, 0, 0};
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Harmless after OnDisable, since Stop leaves no main voice and no one-shots behind.
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::LateUpdate() {
  AudioMixer& mixer = AudioListener::Mixer();
  std::erase_if(oneShots_, [&](const OneShot& v) { return !mixer.IsPlaying(v.voice); });
  if (main_ && !mixer.IsPlaying(main_)) main_ = 0;
  if (!main_ && oneShots_.empty()) return;
  if (spatial) {
    const Vector3 now = GetGameObject().GetTransform().Position();
    const float dt = Time::DeltaTime();
    // Moving 0.5 metres in a 0.02 second frame gives 25 metres per second. Without an earlier
    // position or with time standing still, the velocity is zero.
    velocity_ = havePosition_ && dt > 0 ? (now - lastPosition_) / dt : Vector3{0, 0, 0};
    lastPosition_ = now;
    havePosition_ = true;
  }
  // Unscaled time lets the fade-in continue at its normal pace when game time is slowed; a 0.015
  // second frame adds 0.01.
  if (music && fade_ < 1) fade_ = std::min(1.0f, fade_ + Time::UnscaledDeltaTime() / kMusicFadeSeconds);
  SyncVoices();
}

void AudioSource::SyncVoices() {
  const VoiceSettings s = SettingsFor(1);
  if (SameAdjustables(s, applied_)) return;
  AudioMixer& mixer = AudioListener::Mixer();
  if (main_) mixer.Adjust(main_, s);
  // One-shots follow the source's place, pitch and volume; their scale stays as played.
  for (const OneShot& shot : oneShots_) mixer.Adjust(shot.voice, SettingsFor(shot.scale));
  // Holds the settings at scale 1, which is also what the comparison above uses; each one-shot's
  // own scale is applied separately.
  applied_ = s;
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Field("loop", &AudioSource::loop);
  t.Field("volume", &AudioSource::volume);
  t.Field("pitch", &AudioSource::pitch);
  t.Field("priority", &AudioSource::priority);
  t.Field("spatial", &AudioSource::spatial);
  t.Field("minDistance", &AudioSource::minDistance);
  t.Field("maxDistance", &AudioSource::maxDistance);
  t.Field("music", &AudioSource::music);
  t.Operation("Play", &AudioSource::Play);
  t.Operation("Stop", &AudioSource::Stop);
}

}  // namespace airtime
