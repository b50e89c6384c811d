/*
 * Frees each prop before pushing it, because a kinematic body does not respond to forces; a null
 * from ReleaseBody skips the push.
 */
#include "vehicle/scene_behaviours/shoot_ball.h"

#include "platform/physics/rigidbody.h"
#include "platform/scene/reflection.h"
#include "vehicle/scene_behaviours/player_contact.h"

namespace airtime {

void ShootBall::Describe(TypeBuilder<ShootBall>& t) {
  t.Field("objects", &ShootBall::objects);
  t.Field("angle", &ShootBall::angle);
}

void ShootBall::OnTriggerEnter(const Contact& contact) {
  if (!IsPlayerContact(contact)) return;
  // With `angle` at 0.5 the force is (275, 550, 0).
  for (const Ref<GameObject>& object : objects)
    if (Rigidbody* body = ReleaseBody(object, *this, "objects"))
      body->AddForce({angle * kThrowForce, kThrowForce, 0}, ForceMode::Force);
}

}  // namespace airtime
