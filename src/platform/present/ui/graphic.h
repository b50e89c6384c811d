#pragma once
// A visible UI element that can also be the target of a pointer: the base of Image and Text.
// A disabled graphic is neither drawn nor hit.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace airtime {

class Graphic : public Component {
 public:
  Color color = Colors::White;
  // Whether pointers hit this graphic. A graphic that is not a target lets clicks through to
  // whatever is below it.
  bool raycastTarget = true;

 protected:
  Graphic() = default;
};

}  // namespace airtime
