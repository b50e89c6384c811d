/*
 * Converts between screen pixels and canvas units. Size divides the screen by ScaleFactor, so both
 * follow the current Screen size without any cached value.
 */
#include "platform/present/ui/canvas.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/present/ui/screen.h"
#include "platform/scene/reflection.h"

namespace airtime {

float Canvas::ScaleFactor() const {
  float refW = referenceResolution.x > 0 ? referenceResolution.x : 1;
  float refH = referenceResolution.y > 0 ? referenceResolution.y : 1;
  // Blending logarithms makes doubling and halving cancel out. With a 1920x1080 reference, a
  // 3840x1080 screen gives logs 1 and 0; at 0.5 the blend is 0.5, a factor of about 1.41.
  float logW = std::log2(static_cast<float>(Screen::Width()) / refW);
  float logH = std::log2(static_cast<float>(Screen::Height()) / refH);
  return std::exp2(Lerp(logW, logH, matchWidthOrHeight));
}

Vector2 Canvas::Size() const {
  float s = ScaleFactor();
  return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

bool Canvas::IsRoot() const {
  for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (t->Owner().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("referenceResolution", &Canvas::referenceResolution);
  t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  t.Field("sortOrder", &Canvas::sortOrder);
}

}  // namespace airtime
