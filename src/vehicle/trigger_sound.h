#pragma once
// Plays a clip once when the vehicle enters a trigger zone with the given tag (the finish point's
// chime). The sound is not the zone's, so it is not cut when the level hides the zone at once: it
// plays on the vehicle's source, or with `atZone` where the zone stands (heard fading behind as
// the car drives on).

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/present/audio/audio_clip.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class AudioSource;

class TriggerSound final : public Component {
 public:
  static void Describe(TypeBuilder<TriggerSound>& t);
  const char* TypeName() const override { return "TriggerSound"; }

  std::string tag = "FinishPoint";
  AudioClipPtr clip;
  Ref<AudioSource> source;  // found on the same object when not set
  bool atZone = false;      // play at the zone's place (the source gives volume and distances)

 protected:
  void Start() override;
  void OnTriggerEnter(const Contact& contact) override;
};

}  // namespace airtime
