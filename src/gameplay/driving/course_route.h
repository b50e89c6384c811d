#pragma once
// The line a course is meant to be driven along, written into the scene by the course builder:
// points on the road at car height with the speed to carry towards each one, and at a ramp's lip
// the jump that follows, so a driver can work out the take-off speed for its own car.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace airtime {

template <typename T>
class TypeBuilder;

struct RoutePoint {
  static void Describe(TypeBuilder<RoutePoint>& t);
  Vector3 position{0, 0, 0};
  float speed = 0;        // m/s to carry on the stretch that ends here
  float jumpGap = 0;      // > 0 at a ramp's lip: metres of empty space to clear
  float jumpDrop = 0;     // how much lower the landing lies than the lip (negative: higher)
  float launchAngle = 0;  // degrees of the ramp at the lip
  int32_t objective = 0;  // > 0 at a finish gate: its number along the course, from 1
};

class CourseRoute final : public Component {
 public:
  static void Describe(TypeBuilder<CourseRoute>& t);
  const char* TypeName() const override { return "CourseRoute"; }

  std::vector<RoutePoint> points;  // in driving order
};

}  // namespace airtime
