/*
 * Registers TweenAnimation with the given registry under the same string its TypeName() returns.
 */
#include "packages/tweening/register_tweening_components.h"

#include "packages/tweening/tween_animation.h"
#include "platform/scene/component_registry.h"

namespace airtime {

void RegisterTweeningComponents(ComponentRegistry& registry) { registry.Register<TweenAnimation>("TweenAnimation"); }

}  // namespace airtime
