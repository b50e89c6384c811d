#pragma once
// The audible start count: one second after it starts, four beeps 1.1 s apart, each with a count
// clip, from counting_go index 3 down to the go signal at index 0.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/present/audio/audio_clip.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class AudioSource;

class CountDown final : public Component {
 public:
  static void Describe(TypeBuilder<CountDown>& t);
  const char* TypeName() const override { return "CountDown"; }

  AudioClipPtr signal_beep;
  std::vector<AudioClipPtr> counting_go;  // index 3 first, index 0 (go) last
  Ref<AudioSource> counting_source;
  Ref<AudioSource> signal_beep_source;
  int32_t c = 3;  // index of the next count clip

  void start_count();

 protected:
  void Start() override;

 private:
  void PlayOnce(const Ref<AudioSource>& source, const char* field, const AudioClipPtr& clip);
};

}  // namespace airtime
