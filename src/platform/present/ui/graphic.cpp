/*
 * Describes the fields that graphics share, for derived types to include.
 */
#include "platform/present/ui/graphic.h"

#include "platform/scene/reflection.h"

namespace airtime {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace airtime
