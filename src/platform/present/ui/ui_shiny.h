#pragma once
// A moving highlight that sweeps across the graphic of its object (a band of light crossing a level
// button now and then). Switched on and off by enabling the component. The sweep's position is
// advanced here in unscaled time, so it keeps moving while the game is paused and every backend
// draws the same phase; the renderer draws the band at Location().

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class UIShiny final : public Component {
 public:
  // Scene-file fields, by member name.
  static void Describe(TypeBuilder<UIShiny>& t);

  float width = 0.25f;   // band width as a fraction of the graphic's size
  float rotation = 135;  // direction of the band, degrees
  float softness = 1;    // 0 hard edge .. 1 soft
  float brightness = 1;  // added light at the band's centre, 0..1
  Color color = Colors::White;
  float duration = 1;  // seconds for one sweep
  float interval = 2;  // seconds between sweeps
  bool loop = true;

  // 0..1 across the graphic during a sweep; negative between sweeps (nothing to draw).
  float Location() const { return location_; }
  // Starts a sweep now (also when not looping).
  void Play();

  const char* TypeName() const override { return "UIShiny"; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float clock_ = 0;  // seconds since the current sweep started
  float location_ = -1;
  bool playing_ = false;
};

}  // namespace airtime
