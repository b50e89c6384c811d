#pragma once
// A sprite drawn over its RectTransform, tinted by its colour; optionally filled partly (progress
// bars, star ratings, radial timers).

#include <cstdint>

#include "platform/present/ui/graphic.h"
#include "platform/present/ui/sprite.h"
#include "platform/scene/enum_names.h"

namespace airtime {

template <typename T>
class TypeBuilder;

enum class ImageType : int32_t {
  Simple,  // the sprite stretched over the rectangle
  Sliced,  // corners kept at the sprite's border size, edges and centre stretched
  Filled,  // only the `FillAmount()` part is drawn, by `fillMethod`
};

enum class FillMethod : int32_t {
  Horizontal,  // origin: 0 left, 1 right
  Vertical,    // origin: 0 bottom, 1 top
  Radial360,   // origin: 0 bottom, 1 right, 2 top, 3 left; swept clockwise or not
};

class Image final : public Graphic {
 public:
  // Scene-file fields, by member name.
  static void Describe(TypeBuilder<Image>& t);

  SpritePtr sprite;  // none: a plain rectangle of `color`
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;  // shrink the drawn sprite to keep its pixel aspect inside the rect
  // Rounds the corners by this many reference-resolution pixels (0: square), edges anti-aliased.
  float cornerRadius = 0;
  // Above 0 (and without a sprite), only a border this many reference pixels wide is drawn: the
  // frame round a focused button.
  float outlineWidth = 0;

  float FillAmount() const { return fillAmount_; }
  // Held to 0..1: a stat of 120 out of 100 shows a full bar, -5 an empty one.
  void SetFillAmount(float amount);

  const char* TypeName() const override { return "Image"; }

 protected:
  void Awake() override;  // holds a fill amount set by a scene file to 0..1

 private:
  float fillAmount_ = 1;
};

}  // namespace airtime

template <>
struct airtime::EnumNames<airtime::ImageType> {
  static constexpr airtime::EnumName<airtime::ImageType> kEntries[] = {{airtime::ImageType::Simple, "Simple"},
                                                                       {airtime::ImageType::Sliced, "Sliced"},
                                                                       {airtime::ImageType::Filled, "Filled"}};
};
template <>
struct airtime::EnumNames<airtime::FillMethod> {
  static constexpr airtime::EnumName<airtime::FillMethod> kEntries[] = {{airtime::FillMethod::Horizontal, "Horizontal"},
                                                                        {airtime::FillMethod::Vertical, "Vertical"},
                                                                        {airtime::FillMethod::Radial360, "Radial360"}};
};
