/*
 * Simulates playback with a list of voices and a clock that Update moves on, recording what
 * happens in a journal. Voices are appended as they start, so the list runs from oldest to newest,
 * which both replacement and the lookup by clip path rely on. Journal entries copy a voice's path
 * and settings, so they are written before the voice is erased.
 */
#include "platform/present/headless/headless_mixer.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace airtime {

// At least one voice is allowed, so a full list is never empty and Start has a victim to look at.
HeadlessMixer::HeadlessMixer(int maxVoices) : maxVoices_(std::max(1, maxVoices)) {}

VoiceId HeadlessMixer::Start(const AudioClipPtr& clip, const VoiceSettings& settings) {
  if (!clip) return 0;
  if (static_cast<int>(voices_.size()) >= maxVoices_) {
    // Drop the least important voice (largest priority number, oldest first) if the new one ranks
    // at least as high.
    auto victim = std::max_element(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) {
      // max_element returns the first of equals, which in start order is the oldest.
      return a.settings.priority < b.settings.priority;
    });
    // With the largest playing number at 128, a new voice at 128 replaces it and one at 129 is
    // refused.
    if (victim->settings.priority < settings.priority) return 0;
    Write({Action::Stopped, victim->id, victim->clip->Path(), victim->settings});
    voices_.erase(victim);
  }
  VoiceId id = nextId_++;
  voices_.push_back({id, clip, settings, 0});
  Write({Action::Started, id, clip->Path(), settings});
  return id;
}

void HeadlessMixer::Stop(VoiceId voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  if (it == voices_.end()) return;
  Write({Action::Stopped, it->id, it->clip->Path(), it->settings});
  voices_.erase(it);
}

// Only these four settings change; priority, looping and the distance range stay as started.
void HeadlessMixer::Adjust(VoiceId voice, const VoiceSettings& settings) {
  for (Voice& v : voices_)
    if (v.id == voice) {
      v.settings.volume = settings.volume;
      v.settings.pitch = settings.pitch;
      v.settings.position = settings.position;
      v.settings.velocity = settings.velocity;
    }
}

bool HeadlessMixer::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

void HeadlessMixer::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  Write({paused ? Action::Paused : Action::Resumed, 0, {}, {}});
}

void HeadlessMixer::Update(float unscaledDelta) {
  if (paused_) return;
  // Pitch scales the clock: 0.5 s at pitch 2 moves 1 s through the clip.
  for (Voice& v : voices_) v.position += unscaledDelta * v.settings.pitch;
  std::erase_if(voices_, [this](const Voice& v) {
    // A looping voice does not finish by itself, and its position keeps growing past the clip's
    // length.
    if (v.settings.loop || v.position < v.clip->Length()) return false;
    Write({Action::Finished, v.id, v.clip->Path(), v.settings});
    return true;
  });
}

float HeadlessMixer::Position(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->position : -1.0f;
}

float HeadlessMixer::Volume(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->settings.volume : 0.0f;
}

float HeadlessMixer::Pitch(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->settings.pitch : 0.0f;
}

const VoiceSettings* HeadlessMixer::Settings(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? &v->settings : nullptr;
}

float HeadlessMixer::HeardVolume(VoiceId voice) const {
  const Voice* v = Find(voice);
  // The qualifier picks the free function; the plain name would find this member.
  return v ? airtime::HeardVolume(v->settings, listener_) : 0.0f;
}

VoiceId HeadlessMixer::PlayingVoiceOf(const std::string& clipPath) const {
  // Searched from the back, so the newest match is found first.
  for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
    if (it->clip->Path() == clipPath) return it->id;
  return 0;
}

// Counts what the journal still holds, so starts that were trimmed or cleared are not included.
int HeadlessMixer::StartCount(const std::string& clipPath) const {
  return static_cast<int>(std::count_if(journal_.begin(), journal_.end(), [&](const Entry& e) {
    return e.action == Action::Started && e.clip == clipPath;
  }));
}

void HeadlessMixer::Write(Entry entry) {
  // Trimmed in one go once twice the kept length is reached, so a write costs O(1) on average.
  if (journal_.size() >= 2 * kJournalKept)
    journal_.erase(journal_.begin(), journal_.end() - static_cast<std::ptrdiff_t>(kJournalKept));
  // At 2048 entries the oldest 1024 have just been dropped, so this one makes 1025.
  journal_.push_back(std::move(entry));
}

// The pointer is good only until voices_ next changes, so callers use it at once.
const HeadlessMixer::Voice* HeadlessMixer::Find(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

}  // namespace airtime
