/*
 * Enters the route and camera components in the registry, each under the same string its TypeName
 * returns.
 */
#include "gameplay/driving/register_driving_components.h"

#include "gameplay/driving/chase_camera.h"
#include "gameplay/driving/course_route.h"
#include "platform/scene/component_registry.h"

namespace airtime {

void RegisterDrivingComponents(ComponentRegistry& registry) {
  registry.Register<CourseRoute>("CourseRoute");
  registry.Register<ChaseCamera>("ChaseCamera");
}

}  // namespace airtime
