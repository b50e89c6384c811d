#pragma once
// A visible UI element that can also be the target of a pointer: the base of Image and Text.
// A disabled graphic is neither drawn nor hit.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class Graphic : public Component {
 public:
  // Scene-file fields, by member name.
  static void Describe(TypeBuilder<Graphic>& t);

  Color color = Colors::White;
  // Whether pointers hit this graphic. A graphic that is not a target lets clicks through to
  // whatever is below it.
  bool raycastTarget = true;

 protected:
  Graphic() = default;
};

}  // namespace airtime
