/*
 * Checks the props a course sets off when the player's car enters a trigger zone: bodies thrown
 * upwards or simply let go, and a gate whose tween is replayed. The fixture builds one zone, one
 * car and one held prop. A test adds the behaviour it wants to the zone, then teleports the car in
 * and out with Drive instead of driving it there. Because the prop starts out kinematic, that flag
 * tells whether the zone fired, and the prop's velocity tells how hard it was pushed.
 */
#include <gtest/gtest.h>

#include "packages/tweening/tween_animation.h"
#include "tests/platform/physics/physics_test_support.h"
#include "vehicle/scene_behaviours/move_script.h"
#include "vehicle/scene_behaviours/moving_object.h"
#include "vehicle/scene_behaviours/shoot_ball.h"

namespace airtime {
namespace {

constexpr Vector3 kInZone{0, 1, 0};
// Far outside the zone, which reaches only 2 m from its centre along z. The car has to leave the
// overlap completely, or the next Drive(kInZone) would not count as a new entry.
constexpr Vector3 kAway{0, 1, 40};

// A trigger zone at the origin, a player's car that is teleported in and out of it, and a held prop
// floating far from everything (no gravity), so one physics step shows exactly what the zone did.
class CoursePropsTest : public testing::PhysicsTest {
 protected:
  CoursePropsTest() {
    AddScene("GamePlay", [](Scene&) {});
    LoadNow("GamePlay");
    zone = NewObject("Zone");
    zone->GetTransform().SetPosition({0, 1, 0});
    zone->AddComponent<BoxCollider>()->SetSize({4, 2, 4});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);

    car = Box("Car", kAway, 1000);
    car->SetTag("Player");
    car->GetComponent<Rigidbody>()->SetUseGravity(false);

    GameObject* propObject = Box("Barrel", {30, 10, 0}, kPropMass);
    prop = propObject->GetComponent<Rigidbody>();
    prop->SetIsKinematic(true);
    prop->SetUseGravity(false);
  }

  // Puts the car into the zone (or out of it) and runs one physics step, in which the entry is seen.
  void Drive(const Vector3& where) {
    car->GetTransform().SetPosition(where);
    // Teleporting leaves the body's velocity alone, and with gravity off nothing else would stop a
    // drift, so it is zeroed to keep the car where it was put.
    car->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    engine->RunFrame();
  }

  static constexpr float kPropMass = 5;
  GameObject* zone = nullptr;
  GameObject* car = nullptr;
  Rigidbody* prop = nullptr;
};

TEST_F(CoursePropsTest, ShootBallThrowsStraightUpWithForce550AndAgainOnEveryEntry) {
  auto* shoot = zone->AddComponent<ShootBall>();
  shoot->objects = {&prop->GetGameObject()};
  shoot->angle = 0;
  engine->RunFrame();

  // Force over mass times one fixed step: 550 / 5 gives 110 m/s², applied for a single step.
  const float kick = ShootBall::kThrowForce / kPropMass * Time::FixedDeltaTime();
  for (int entry = 1; entry <= 2; ++entry) {
    Drive(kInZone);
    EXPECT_FALSE(prop->IsKinematic());
    // Read after the entry frame, which frees the prop but does not move it yet; the force shows
    // up in the following step. On the second entry this already holds the first kick.
    Vector3 before = prop->Velocity();
    engine->RunFrame();  // the physics step that carries the force
    Vector3 change = prop->Velocity() - before;
    EXPECT_NEAR(change.y, kick, 1e-4f) << "entry " << entry << ": 550 N on " << kPropMass << " kg for one step";
    EXPECT_NEAR(change.x, 0, 1e-6f);
    EXPECT_NEAR(change.z, 0, 1e-6f);
    engine->RunFrame();
    EXPECT_NEAR(prop->Velocity().y, before.y + kick, 1e-4f) << "the push lasts one step";
    Drive(kAway);
  }
  // No gravity acts on the prop and it is not held again between entries, so the two kicks simply
  // add up.
  EXPECT_NEAR(prop->Velocity().y, 2 * kick, 1e-4f);
}

TEST_F(CoursePropsTest, ShootBallAngleSetsTheSidewaysShare) {
  auto* shoot = zone->AddComponent<ShootBall>();
  shoot->objects = {&prop->GetGameObject()};
  shoot->angle = -0.5f;
  Drive(kInZone);
  engine->RunFrame();
  const float kick = ShootBall::kThrowForce / kPropMass * Time::FixedDeltaTime();
  EXPECT_NEAR(prop->Velocity().x, -0.5f * kick, 1e-4f);
  EXPECT_NEAR(prop->Velocity().y, kick, 1e-4f);
}

TEST_F(CoursePropsTest, MoveScriptFreesItsPropsOnEveryEntry) {
  zone->AddComponent<MoveScript>()->objects = {&prop->GetGameObject()};
  for (int entry = 1; entry <= 2; ++entry) {
    prop->SetIsKinematic(true);  // held again, as a course reset would
    Drive(kInZone);
    EXPECT_FALSE(prop->IsKinematic()) << "entry " << entry;
    EXPECT_EQ(prop->Velocity(), Vector3(0, 0, 0)) << "freed, not pushed";
    Drive(kAway);
  }
}

TEST_F(CoursePropsTest, OnlyTheTagPlayerSetsPropsOff) {
  zone->AddComponent<MoveScript>()->objects = {&prop->GetGameObject()};
  // Near misses in case and trailing space are included because the tag must match exactly. The
  // prop is never held again inside the loop, so a single wrong match would also fail the tags
  // after it.
  for (const char* tag : {"player", "Player ", "Props", "Untagged"}) {
    car->SetTag(tag);
    Drive(kInZone);
    EXPECT_TRUE(prop->IsKinematic()) << "tag '" << tag << "'";
    Drive(kAway);
  }
}

TEST_F(CoursePropsTest, PropsWithoutBodiesAreReportedAndTheRestStillGo) {
  GameObject* sign = NewObject("Sign");
  auto* shoot = zone->AddComponent<ShootBall>();
  // The two unusable entries come before the good one on purpose: a loop that stopped at the first
  // bad entry would leave the barrel held.
  shoot->objects = {sign, nullptr, &prop->GetGameObject()};
  Drive(kInZone);
  EXPECT_FALSE(prop->IsKinematic());
  EXPECT_TRUE(
      log->Contains(LogLevel::Error, "ShootBall on 'Zone': 'Sign' in 'objects' has no Rigidbody; it is skipped"));
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "ShootBall on 'Zone': an entry of 'objects' is empty or destroyed; it is skipped"));
}

TEST_F(CoursePropsTest, MovingObjectReplaysTheTweenOnEveryEntry) {
  GameObject* gate = NewObject("Gate");
  auto* animation = gate->AddComponent<TweenAnimation>();
  animation->endValue = {0, 5, 0};
  animation->duration = 0.5f;
  zone->AddComponent<Moving_Object>()->obj = gate;
  // The tween first plays without any entry. 40 frames are about 0.67 s, longer than its 0.5 s, so
  // the gate is at its end value before the car arrives and a replay shows as a jump back.
  engine->RunFrames(40);
  ASSERT_EQ(gate->GetTransform().LocalPosition(), Vector3(0, 5, 0));
  for (int entry = 1; entry <= 2; ++entry) {
    Drive(kInZone);
    EXPECT_LT(gate->GetTransform().LocalPosition().y, 1) << "entry " << entry << ": back near the start";
    EXPECT_TRUE(animation->IsPlaying());
    Drive(kAway);
    engine->RunFrames(40);
    EXPECT_EQ(gate->GetTransform().LocalPosition(), Vector3(0, 5, 0));
  }
}

TEST_F(CoursePropsTest, MovingObjectWithoutAnimationSaysSo) {
  zone->AddComponent<Moving_Object>()->obj = NewObject("Block");
  Drive(kInZone);
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Moving_Object on 'Zone': 'obj' 'Block' has no TweenAnimation; nothing to replay"));
}

}  // namespace
}  // namespace airtime
