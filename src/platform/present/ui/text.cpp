/*
 * Registers the label's own fields with the type builder, by member name, after including those of
 * Graphic.
 */
#include "platform/present/ui/text.h"

#include "platform/scene/reflection.h"

namespace airtime {

void Text::Describe(TypeBuilder<Text>& t) {
  t.Include<Graphic>();
  t.Field("text", &Text::text);
  t.Field("fontSize", &Text::fontSize);
  t.Field("alignment", &Text::alignment);
  t.Field("font", &Text::font);
  t.Field("shadowColor", &Text::shadowColor);
}

}  // namespace airtime
