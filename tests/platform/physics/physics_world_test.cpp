/*
 * Tests of the physics world through the components that feed it: forces and velocities, the
 * exchange of poses between bodies and transforms, contact and trigger events, rays, layers and
 * sleeping. Most build a small scene with Ground and Box, run a number of frames of one fixed step
 * each, and read back transforms, velocities or a ContactLog. Gravity is switched off where a test
 * needs straight, predictable motion. Rays are also cast right after a change with no frame
 * between, because queries must see the current scene.
 */
#include <gtest/gtest.h>

#include "platform/physics/capsule_collider.h"
#include "tests/platform/physics/physics_test_support.h"

namespace airtime {
namespace {

using testing::ContactLog;
using testing::PhysicsTest;

class PhysicsWorldTest : public PhysicsTest {};

// Same push, one step: acceleration ignores mass, force divides by it.
struct ForceCase {
  ForceMode mode;
  float heavyShare;  // heavy body's change of speed as a share of the light one's
};

// The world comes from PhysicsTest and the mode from WithParamInterface, so each mode is tried in
// a fresh world of its own.
class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangeOfSpeedScalesWithMassAsTheModeSays) {
  // Without gravity, and with the boxes 10 apart, the push is the only thing that changes their
  // speed.
  world->SetGravity({0, 0, 0});
  Rigidbody* light = Box("Light", {0, 0, 0}, 1)->GetComponent<Rigidbody>();
  Rigidbody* heavy = Box("Heavy", {10, 0, 0}, 2)->GetComponent<Rigidbody>();
  light->AddForce({0, 0, 60}, GetParam().mode);
  heavy->AddForce({0, 0, 60}, GetParam().mode);
  engine->RunFrame();
  float lightDv = light->Velocity().z;
  EXPECT_GT(lightDv, 0);
  // With Force, 60 over a step of 1/60 s gives the light body a speed of 1 and the body of mass 2
  // a speed of 0.5, a share of 0.5. With Acceleration both reach 1. Comparing shares lets one
  // check serve all the modes, although their absolute speeds differ.
  EXPECT_NEAR(heavy->Velocity().z, lightDv * GetParam().heavyShare, 1e-4f);
  engine->RunFrame();
  // The exact match also shows that no default damping slows the body.
  EXPECT_FLOAT_EQ(light->Velocity().z, lightDv) << "the push lasts one step";
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Acceleration, 1.0f}, ForceCase{ForceMode::Force, 0.5f},
                                           ForceCase{ForceMode::VelocityChange, 1.0f},
                                           ForceCase{ForceMode::Impulse, 0.5f}));

TEST_F(PhysicsWorldTest, AccelerationAndForceGiveTheExpectedSpeedAfterOneStep) {
  world->SetGravity({0, 0, 0});
  Rigidbody* body = Box("Body", {0, 0, 0}, 4)->GetComponent<Rigidbody>();
  body->AddForce({0, 0, 240}, ForceMode::Force);  // 240 N on 4 kg for 1/60 s
  engine->RunFrame();
  EXPECT_NEAR(body->Velocity().z, 1.0f, 1e-5f);
  body->AddForce({0, 0, 60}, ForceMode::Acceleration);
  engine->RunFrame();
  // An acceleration of 60 for 1/60 s adds 1 to the speed already there. Had it been divided by the
  // mass of 4, the total would be 1.25.
  EXPECT_NEAR(body->Velocity().z, 2.0f, 1e-5f);
}

TEST_F(PhysicsWorldTest, DynamicBodyFallsAndItsTransformFollows) {
  Ground();
  GameObject* box = Box("Box", {0, 5, 0}, 1);
  engine->RunFrames(30);
  float y = box->GetTransform().Position().y;
  EXPECT_LT(y, 4.0f);
  engine->RunFrames(240);
  // The ground's top is at y = 0 and the position is the centre of a unit box, so resting means
  // half a unit up.
  EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.05f) << "rests on the ground";
}

TEST_F(PhysicsWorldTest, NoStepsWhileTimeScaleIsZero) {
  GameObject* box = Box("Box", {0, 5, 0}, 1);
  Time::SetTimeScale(0);
  engine->RunFrames(10);
  EXPECT_EQ(world->StepCount(), 0);
  EXPECT_FLOAT_EQ(box->GetTransform().Position().y, 5.0f);
  Time::SetTimeScale(1);
  engine->RunFrames(10);
  // Exactly ten steps, not twenty: the frozen frames leave no backlog to catch up on.
  EXPECT_EQ(world->StepCount(), 10);
}

TEST_F(PhysicsWorldTest, RespawnByTransformSticks) {
  Ground();
  GameObject* box = Box("Box", {0, 10, 0}, 1);
  Rigidbody* rb = box->GetComponent<Rigidbody>();
  rb->SetAngularVelocity({0, 3, 0});
  engine->RunFrames(40);
  // The box must really be moving fast before the respawn, or the checks below would pass without
  // proving anything.
  ASSERT_LT(rb->Velocity().y, -3.0f);

  // The new pose and both velocities are set between two steps. The next step has to start from
  // them and not write the body's old pose back over the transform.
  box->GetTransform().SetPositionAndRotation({20, 3, -7}, EulerRotation(0, 90, 0));
  rb->SetVelocity({0, 0, 0});
  rb->SetAngularVelocity({0, 0, 0});
  engine->RunFrame();
  Vector3 p = box->GetTransform().Position();
  EXPECT_NEAR(p.x, 20, 1e-4f);
  EXPECT_NEAR(p.z, -7, 1e-4f);
  // At the old speed of more than 3 per second, one step would drop the box by at least 0.05, five
  // times the tolerance.
  EXPECT_NEAR(p.y, 3, 0.01f) << "one step of falling from rest, not the old speed";
  EXPECT_NEAR(box->GetTransform().EulerAngles().y, 90, 0.01f);
  EXPECT_GT(rb->Velocity().y, -0.2f);
}

TEST_F(PhysicsWorldTest, KinematicBodyFollowsItsTransformAndFallsWhenReleased) {
  GameObject* box = Box("Lift", {0, 5, 0}, 1);
  Rigidbody* rb = box->GetComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  engine->RunFrames(30);
  EXPECT_FLOAT_EQ(box->GetTransform().Position().y, 5.0f) << "kinematic bodies ignore gravity";
  box->GetTransform().SetPosition({0, 6, 0});
  engine->RunFrame();
  // An exact match: the step takes the pose from the transform and does not pull the body back to
  // y = 5.
  EXPECT_FLOAT_EQ(box->GetTransform().Position().y, 6.0f);

  rb->SetIsKinematic(false);
  // The body has been still for 31 frames by now. Releasing it must set it falling at once, from 6
  // to below 5 within half a second.
  engine->RunFrames(30);
  EXPECT_LT(box->GetTransform().Position().y, 5.0f);
  EXPECT_LT(rb->Velocity().y, -3.0f);
}

TEST_F(PhysicsWorldTest, CollisionEnterReachesBothObjectsOncePerContact) {
  GameObject* ground = Ground();
  // The prop's underside starts half a unit above the ground, so the contact begins during the
  // run.
  GameObject* prop = Box("Prop", {0, 1, 0}, 1);
  auto* groundLog = ground->AddComponent<ContactLog>();
  auto* propLog = prop->AddComponent<ContactLog>();
  engine->RunFrames(120);  // lands and rests
  EXPECT_EQ(groundLog->collisions, 1);
  EXPECT_EQ(propLog->collisions, 1);
  EXPECT_EQ(propLog->others, std::vector<std::string>{"Ground"});
  // Each side's contact describes the other party: the prop is given the ground's collider, and
  // the ground is given the prop's body.
  EXPECT_EQ(propLog->last.otherCollider, ground->GetComponent<BoxCollider>());
  EXPECT_EQ(groundLog->last.otherRigidbody, prop->GetComponent<Rigidbody>());
  EXPECT_GT(propLog->last.normal.y, 0.9f) << "the normal points from the ground to the prop";
  EXPECT_EQ(propLog->triggers + groundLog->triggers, 0);
}

// A ball rolled through a zone, back and forth: each entry is one trigger-enter on each side.
TEST_F(PhysicsWorldTest, TriggerEnterFiresOncePerEntry) {
  world->SetGravity({0, 0, 0});
  GameObject* zone = NewObject("Zone");
  auto* zoneCollider = zone->AddComponent<BoxCollider>();
  zoneCollider->SetSize({4, 4, 4});
  zoneCollider->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* ball = NewObject("Ball");
  ball->GetTransform().SetPosition({0, 0, -6});
  ball->AddComponent<SphereCollider>();
  auto* rb = ball->AddComponent<Rigidbody>();
  auto* ballLog = ball->AddComponent<ContactLog>();

  // Two seconds at speed 6 carry the ball from z = -6 to about 6, past a zone that spans -2 to 2.
  rb->SetVelocity({0, 0, 6});
  engine->RunFrames(120);  // through the zone and out
  EXPECT_EQ(zoneLog->triggers, 1);
  EXPECT_EQ(ballLog->triggers, 1);
  EXPECT_EQ(ballLog->others, std::vector<std::string>{"Zone"});
  EXPECT_GT(ball->GetTransform().Position().z, 4.0f);
  EXPECT_NEAR(rb->Velocity().z, 6.0f, 1e-4f) << "a trigger never pushes";

  // One second back from z = 6 ends near 0, in the middle of the zone, where the ball is then
  // stopped.
  rb->SetVelocity({0, 0, -6});
  engine->RunFrames(60);  // back in
  EXPECT_EQ(zoneLog->triggers, 2);
  rb->SetVelocity({0, 0, 0});
  engine->RunFrames(60);  // staying inside is no new entry
  EXPECT_EQ(zoneLog->triggers, 2);
  // A trigger contact is reported only as a trigger, never as a collision as well.
  EXPECT_EQ(ballLog->collisions + zoneLog->collisions, 0);
}

// A handler that deactivates the zone and destroys the visitor; nothing is delivered afterwards.
TEST_F(PhysicsWorldTest, HandlerMayDeactivateAndDestroyObjects) {
  world->SetGravity({0, 0, 0});
  GameObject* zone = NewObject("CheckPoint");
  auto* trigger = zone->AddComponent<BoxCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetSize({2, 2, 2});
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* ball = NewObject("Ball");
  ball->GetTransform().SetPosition({0, 0, -3});
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>()->SetVelocity({0, 0, 6});
  auto* ballLog = ball->AddComponent<ContactLog>();
  Ref<GameObject> ballRef(ball);
  // Counted with the zone and the ball both in the world, so the later checks can subtract from
  // it.
  int bodiesBefore = world->BodyCount();
  int ballTriggers = 0;  // counted here: the ball's own log goes with the ball
  // One contact is owed to both objects. The ball's handler switches the zone off first, so the
  // zone's share must be dropped. The captured locals are used only while RunFrames is running,
  // when they are still alive.
  ballLog->onTrigger = [&](const Contact& c) {
    ++ballTriggers;
    c.other->SetActive(false);
    // This handler belongs to the object being destroyed. It can finish because the destruction
    // waits for the end of the frame.
    Destroy(&ballLog->GetGameObject());
  };
  engine->RunFrames(60);
  EXPECT_EQ(ballTriggers, 1);
  EXPECT_EQ(zoneLog->triggers, 0) << "the zone was deactivated before its turn";
  EXPECT_FALSE(ballRef) << "destroyed at the end of the frame";
  EXPECT_EQ(world->BodyCount(), bodiesBefore - 2) << "both left the world";

  zone->SetActive(true);
  // Only the zone returns to the world, since the ball is gone for good.
  EXPECT_EQ(world->BodyCount(), bodiesBefore - 1);
}

TEST_F(PhysicsWorldTest, InactiveObjectsLeaveTheWorldAndMakeNoContacts) {
  world->SetGravity({0, 0, 0});
  GameObject* zone = NewObject("Zone");
  auto* trigger = zone->AddComponent<BoxCollider>();
  trigger->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  zone->SetActive(false);
  GameObject* ball = NewObject("Ball");
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>();
  engine->RunFrames(5);
  EXPECT_EQ(zoneLog->triggers, 0);
  // The ball alone is counted, although the inactive zone sits at the same spot.
  EXPECT_EQ(world->BodyCount(), 1);
  zone->SetActive(true);  // appears around the ball: a new entry
  engine->RunFrames(5);
  EXPECT_EQ(zoneLog->triggers, 1);
}

TEST_F(PhysicsWorldTest, RaycastReportsTheHitAndHonoursMaskAndTriggers) {
  GameObject* ground = Ground();
  ground->SetLayer(8);
  GameObject* shield = NewObject("Shield");  // a solid box in front of the ground, on layer 3
  shield->SetLayer(3);
  shield->GetTransform().SetPosition({0, 5, 0});
  shield->AddComponent<BoxCollider>();
  GameObject* zone = NewObject("Zone");
  zone->GetTransform().SetPosition({0, 8, 0});
  zone->AddComponent<BoxCollider>()->SetIsTrigger(true);

  // Seen from y = 20, the zone's top is at 8.5, the shield's at 5.5 and the ground's at 0. The ray
  // passes the trigger and stops at the shield, 20 - 5.5 = 14.5 away.
  auto all = world->Raycast({0, 20, 0}, {0, -1, 0}, 100);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->gameObject, shield) << "triggers are ignored by default";
  EXPECT_NEAR(all->distance, 14.5f, 1e-3f);
  EXPECT_NEAR(all->point.y, 5.5f, 1e-3f);
  EXPECT_NEAR(all->normal.y, 1.0f, 1e-4f);
  EXPECT_EQ(all->collider, shield->GetComponent<BoxCollider>());

  // The direction has length 2, yet the distance is still 20: directions are normalised, and
  // distances are in world units. The mask lets the ray pass the shield.
  auto groundOnly = world->Raycast({0, 20, 0}, {0, -2, 0}, 100, LayerBit(8));
  ASSERT_TRUE(groundOnly);
  EXPECT_EQ(groundOnly->gameObject, ground);
  EXPECT_NEAR(groundOnly->distance, 20.0f, 1e-3f);

  // With triggers included, the zone is the nearest hit, 11.5 away.
  auto withTriggers = world->Raycast({0, 20, 0}, {0, -1, 0}, 100, kAllLayers, QueryTriggers::Collide);
  ASSERT_TRUE(withTriggers);
  EXPECT_EQ(withTriggers->gameObject, zone);

  // This ray ends at y = 10, above everything in the scene.
  EXPECT_FALSE(world->Raycast({0, 20, 0}, {0, -1, 0}, 10)) << "too short";
  EXPECT_FALSE(world->Raycast({0, 20, 0}, {0, -1, 0}, 100, LayerBit(4))) << "nothing on layer 4";
  // A zero vector cannot be normalised, so the query reports no hit.
  EXPECT_FALSE(world->Raycast({0, 20, 0}, {0, 0, 0}, 100)) << "no direction";
}

TEST_F(PhysicsWorldTest, RaycastOnAWedgeSeesTheSlope) {
  GameObject* ramp = NewObject("Ramp");
  ramp->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Wedge({4, 4, 4}));  // 45 degrees
  auto hit = world->Raycast({0, 10, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  // The wedge is centred on the origin, so a ray down the middle meets the slope halfway up, at y
  // = 0.
  EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
  // At 45 degrees the unit normal has equal parts up and towards -z, each the square root of one
  // half.
  EXPECT_NEAR(hit->normal.y, std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(hit->normal.z, -std::sqrt(0.5f), 1e-3f) << "the slope faces the foot at -z";
}

TEST_F(PhysicsWorldTest, CollisionMatrixLetsLayersPassThrough) {
  GameObject* ground = Ground();
  ground->SetLayer(1);
  GameObject* ghost = Box("Ghost", {0, 1, 0}, 1);
  // The layer changes after the box has entered the world, so the change has to reach a body that
  // already exists.
  ghost->SetLayer(2);
  world->SetLayerCollision(1, 2, false);
  // The pair was set as (1, 2) and is asked for as (2, 1), since the matrix is symmetric.
  EXPECT_FALSE(world->LayersCollide(2, 1));
  engine->RunFrames(60);
  // The ground's underside is at y = -1, so the ghost's centre is already beneath the slab.
  EXPECT_LT(ghost->GetTransform().Position().y, -1.0f);
}

TEST_F(PhysicsWorldTest, BadMeshIsReportedAndLeftOut) {
  GameObject* piece = NewObject("Broken");
  // With two vertices only the indices 0 and 1 are valid. The 2 would read past the end of the
  // list.
  TriangleMesh mesh{{{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}};
  piece->AddComponent<MeshCollider>()->SetMesh(mesh);
  // The piece has no body, and no frame had to run for the bad mesh to be noticed.
  EXPECT_EQ(world->BodyCount(), 0);
  EXPECT_TRUE(
      log->Contains("MeshCollider on 'Broken' is left out of physics: vertex index 2 is outside its 2 vertices"));
}

// Static pieces are only looked at after something moved them: every way code can move one must
// still reach Bullet before the next ray.
TEST_F(PhysicsWorldTest, StaticPiecesMovedByCodeAreSeenByTheNextRay) {
  GameObject* course = NewObject("Course");
  GameObject* piece = ActiveScene().CreateObject("Piece", &course->GetTransform());
  piece->AddComponent<BoxCollider>();
  GameObject* elsewhere = NewObject("Elsewhere");
  elsewhere->GetTransform().SetPosition({20, 0, 0});
  // A few frames let the piece settle into the world as unmoved before anything changes.
  engine->RunFrames(3);
  // The mask keeps to layer 0, so a piece that changes layer vanishes from these rays even though
  // it stays in place.
  auto hitAt = [&](float x) { return world->Raycast({x, 10, 0}, {0, -1, 0}, 20, LayerBit(0)).has_value(); };
  ASSERT_TRUE(hitAt(0));

  // Only the parent's transform is set. The piece's own local position is unchanged, so the move
  // has to be noticed through the hierarchy.
  course->GetTransform().SetPosition({5, 0, 0});  // an ancestor moved
  EXPECT_TRUE(hitAt(5));
  EXPECT_FALSE(hitAt(0));
  engine->RunFrame();
  // Passing false keeps the local pose, so the piece jumps to its new parent at x = 20. Had the
  // world pose been kept, it would still be at 5.
  piece->GetTransform().SetParent(&elsewhere->GetTransform(), false);  // reparented
  EXPECT_TRUE(hitAt(20));
  EXPECT_FALSE(hitAt(5));
  piece->SetLayer(3);  // moved to another layer
  EXPECT_FALSE(hitAt(20));
  EXPECT_TRUE(world->Raycast({20, 10, 0}, {0, -1, 0}, 20, LayerBit(3)));
}

TEST_F(PhysicsWorldTest, CapsuleAndCentreOffsetShapeTheBody) {
  Ground();
  GameObject* pill = NewObject("Pill");
  pill->GetTransform().SetPosition({0, 3, 0});
  auto* capsule = pill->AddComponent<CapsuleCollider>();
  capsule->SetHeight(2);
  capsule->SetRadius(0.5f);
  // A capsule 2 high with its centre raised by 1 ends exactly at the object's origin, so it rests
  // at y = 0. Without the offset it would rest at 1.
  capsule->SetCenter({0, 1, 0});  // the object's origin at the capsule's foot
  // A capsule that toppled over would come to rest with its origin at another height, so rotation
  // is locked.
  pill->AddComponent<Rigidbody>()->SetFreezeRotation(true);
  engine->RunFrames(180);
  EXPECT_NEAR(pill->GetTransform().Position().y, 0.0f, 0.05f);
}

// A prop the course tool put down at rest: asleep from the start, never moved by the world, and
// woken like any sleeping body when something hits it.
TEST_F(PhysicsWorldTest, ABodyThatStartsAsleepStaysPutUntilHit) {
  Ground();
  GameObject* prop = NewObject("Prop");
  prop->SetActive(false);  // as a scene file's object: its fields are set before it enters the world
  // The underside touches the ground exactly, so the prop neither hangs above it nor overlaps it.
  prop->GetTransform().SetPosition({0, 0.5f, 0});
  prop->AddComponent<BoxCollider>();
  Rigidbody* rb = prop->AddComponent<Rigidbody>();
  rb->SetMass(2);
  rb->SetStartsAsleep(true);
  prop->SetActive(true);
  // Read after activation, so placing the prop is not counted. Any later write to the transform
  // would change the version.
  const uint64_t placed = prop->GetTransform().Version();
  engine->RunFrames(60);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_EQ(prop->GetTransform().Version(), placed) << "nothing written back while it sleeps";

  GameObject* ball = NewObject("Ball");
  ball->GetTransform().SetPosition({-3, 0.5f, 0});
  ball->AddComponent<SphereCollider>();
  // At speed 8 the ball could travel 4 units in the 30 frames, and the prop's near face is only
  // 2.5 from its centre.
  ball->AddComponent<Rigidbody>()->SetVelocity({8, 0, 0});
  engine->RunFrames(30);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_GT(prop->GetTransform().Position().x, 0.1f) << "knocked aside";
}

}  // namespace
}  // namespace airtime
