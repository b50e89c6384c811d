/*
 * Keeps the fill amount within 0..1 and describes the image to scene files.
 */
#include "platform/present/ui/image.h"

#include <cmath>

#include "platform/scene/reflection.h"

namespace airtime {

// NaN is caught first and becomes an empty fill, since comparisons with NaN are false and clamping
// cannot be relied on to remove it.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount); }

void Image::Awake() { SetFillAmount(fillAmount_); }

void Image::Describe(TypeBuilder<Image>& t) {
  t.Include<Graphic>();
  t.Field("sprite", &Image::sprite);
  t.Field("type", &Image::type);
  t.Field("fillMethod", &Image::fillMethod);
  t.Field("fillOrigin", &Image::fillOrigin);
  t.Field("fillClockwise", &Image::fillClockwise);
  // Bound straight to the member, bypassing SetFillAmount, which is why Awake clamps it again.
  t.Field("fillAmount", &Image::fillAmount_);
  t.Field("preserveAspect", &Image::preserveAspect);
  t.Field("cornerRadius", &Image::cornerRadius);
  t.Field("outlineWidth", &Image::outlineWidth);
  t.Operation("SetFillAmount", &Image::SetFillAmount);
}

}  // namespace airtime
