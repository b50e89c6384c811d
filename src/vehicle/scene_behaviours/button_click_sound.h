#pragma once
// Gives every button below its object a click sound: at start it listens to each Button in its
// subtree, hidden panels included, and plays `clip` once on `source` when one is clicked. Put it on
// a canvas to give a whole menu its clicks without touching each button's bindings.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/present/audio/audio_clip.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class AudioSource;
class Button;

class ButtonClickSound final : public Component {
 public:
  static void Describe(TypeBuilder<ButtonClickSound>& t);
  const char* TypeName() const override { return "ButtonClickSound"; }

  AudioClipPtr clip;
  Ref<AudioSource> source;  // found on the same object when not set
  float volume = 1;         // scale of the source's volume for the click

  int ButtonCount() const { return static_cast<int>(buttons_.size()); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Click();
  std::vector<Ref<Button>> buttons_;
};

}  // namespace airtime
