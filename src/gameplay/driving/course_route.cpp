/*
 * Lists the fields of a route and its points for reflection, each under a name string.
 */
#include "gameplay/driving/course_route.h"

#include "platform/scene/reflection.h"

namespace airtime {

void RoutePoint::Describe(TypeBuilder<RoutePoint>& t) {
  t.Field("position", &RoutePoint::position);
  t.Field("speed", &RoutePoint::speed);
  // With jumpGap above 0, RouteDriver works out the take-off speed from these three and ignores
  // speed.
  t.Field("jumpGap", &RoutePoint::jumpGap);
  t.Field("jumpDrop", &RoutePoint::jumpDrop);
  t.Field("launchAngle", &RoutePoint::launchAngle);
  t.Field("objective", &RoutePoint::objective);
}

void CourseRoute::Describe(TypeBuilder<CourseRoute>& t) { t.Field("points", &CourseRoute::points); }

}  // namespace airtime
