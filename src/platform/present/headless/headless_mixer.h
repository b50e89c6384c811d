#pragma once
// A mixer without a sound device: voices "play" for their clip's length in real time (paused time
// does not count) and every start, stop and pause is written to a journal that tests read. The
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
    VoiceSettings settings;  // as started
  };

  // At most `maxVoices` at once; a new voice replaces the least important playing one if it is at
  // least as important, otherwise it is refused.
  explicit HeadlessMixer(int maxVoices = 32);

  VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetPaused(bool paused) override;
  void Update(float unscaledDelta) override;

  bool Paused() const { return paused_; }
  const std::vector<Entry>& Journal() const { return journal_; }
  void ClearJournal() { journal_.clear(); }
  int PlayingCount() const { return static_cast<int>(voices_.size()); }
  // Seconds played so far of a voice (frozen while paused); -1 when it is not playing.
  float Position(VoiceId voice) const;
  float Volume(VoiceId voice) const;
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
  std::vector<Voice> voices_;
  std::vector<Entry> journal_;
};

}  // namespace airtime
