#pragma once
// A mixer without a sound device: voices "play" for their clip's length in real time (paused time
// does not count; pitch speeds them up like a real device) and every start, stop and pause is written
// to a journal that tests read, with the voice's volume, pitch and place as started. The current
// settings of a playing voice and what the listener hears of it can be asked at any time. The
// journal keeps at least the last kJournalKept entries, so a long headless run does not grow it forever.

#include <string>
#include <vector>

#include "platform/present/audio/audio_mixer.h"

namespace airtime {

class HeadlessMixer final : public AudioMixer {
 public:
  static constexpr size_t kJournalKept = 1024;
  enum class Action { Started, Stopped, Finished, Paused, Resumed };
  struct Entry {
    Action action;
    VoiceId voice = 0;       // 0 for Paused / Resumed
    std::string clip;        // the clip's path; empty for Paused / Resumed
    VoiceSettings settings;  // as started (as last adjusted for Stopped / Finished)
  };

  // At most `maxVoices` at once; a new voice replaces the least important playing one if it is at
  // least as important, otherwise it is refused.
  explicit HeadlessMixer(int maxVoices = 32);

  VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void Adjust(VoiceId voice, const VoiceSettings& settings) override;
  void SetListener(const ListenerPose& listener) override { listener_ = listener; }
  bool IsPlaying(VoiceId voice) const override;
  void SetPaused(bool paused) override;
  void Update(float unscaledDelta) override;

  bool Paused() const { return paused_; }
  const std::vector<Entry>& Journal() const { return journal_; }
  void ClearJournal() { journal_.clear(); }
  int PlayingCount() const { return static_cast<int>(voices_.size()); }
  // Seconds of its clip played so far (frozen while paused); -1 when it is not playing.
  float Position(VoiceId voice) const;
  float Volume(VoiceId voice) const;
  float Pitch(VoiceId voice) const;  // 0 when it is not playing
  // The voice's settings now; nullptr when it is not playing.
  const VoiceSettings* Settings(VoiceId voice) const;
  // Its volume as heard at the listener (distance included); 0 when it is not playing.
  float HeardVolume(VoiceId voice) const;
  const ListenerPose& Listener() const { return listener_; }
  // The playing voice of a clip (by path) started last; 0 when none plays.
  VoiceId PlayingVoiceOf(const std::string& clipPath) const;
  // How many times a clip (by path) was started.
  int StartCount(const std::string& clipPath) const;

 private:
  struct Voice {
    VoiceId id;
    AudioClipPtr clip;
    VoiceSettings settings;
    float position = 0;
  };
  const Voice* Find(VoiceId voice) const;
  void Write(Entry entry);

  int maxVoices_;
  VoiceId nextId_ = 1;
  bool paused_ = false;
  ListenerPose listener_;
  std::vector<Voice> voices_;
  std::vector<Entry> journal_;
};

}  // namespace airtime
