/*
 * Tests that static pieces sharing Bullet objects still behave as separate things. SetUp lays out
 * four tagged slabs and a boulder, giving each slab a ContactLog. The tests then cast rays down at
 * the pieces, carry a crate from one to the next, and move, deactivate or destroy single pieces.
 * Results must name the exact piece each time, and a change to one must leave the others in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/sphere_collider.h"
#include "tests/platform/physics/physics_test_support.h"

namespace airtime {
namespace {

using testing::ContactLog;
using testing::PhysicsTest;

// A course of static slabs in a row along +z, each with its own tag, as a level's pieces are:
// Bullet holds them as one object per layer, yet every contact and ray must still name the piece.
class CourseBodyTest : public PhysicsTest {
 protected:
  struct Piece {
    const char* name;
    const char* tag;
    float z;
    int layer;
  };
  // Slabs are 5 long and 6 apart, which leaves a gap of 1 between neighbours: Road spans z from
  // -2.5 to 2.5 and Ramp from 3.5 to 8.5. Only Wall is on another layer.
  static constexpr Piece kPieces[] = {
      {"Road", "Untagged", 0, 0}, {"Ramp", "Boost", 6, 0}, {"Gate", "FinishPoint", 12, 0}, {"Wall", "Props", 18, 3}};

  void SetUp() override {
    for (const Piece& p : kPieces) {
      GameObject* piece = NewObject(p.name);
      piece->SetTag(p.tag);
      piece->SetLayer(p.layer);
      piece->GetTransform().SetPosition({0, -0.5f, p.z});
      piece->AddComponent<BoxCollider>()->SetSize({5, 1, 5});
      // The logs follow the order of kPieces, so logs[1] belongs to Ramp. The pointers do not own
      // their components: once a piece is destroyed, its entry must not be used.
      logs.push_back(piece->AddComponent<ContactLog>());
    }
    // Without a Rigidbody the boulder is static too, which makes it the fifth body.
    GameObject* ball = NewObject("Boulder");
    ball->GetTransform().SetPosition({0, 0, 30});
    ball->AddComponent<SphereCollider>();
  }

  // The slab tops are at y = 0, so a ray from y = 5 that meets a piece reports a distance of 5.
  std::optional<RaycastHit> Down(float z, LayerMask mask = kAllLayers) {
    return world->Raycast({0, 5, z}, {0, -1, 0}, 20, mask);
  }

  std::vector<ContactLog*> logs;
};

TEST_F(CourseBodyTest, PiecesShareBulletObjectsByLayerAndRaysNameEachPiece) {
  EXPECT_EQ(world->BodyCount(), 5);
  EXPECT_EQ(world->BulletObjectCount(), 2) << "layer 0 (three slabs and the boulder) and layer 3";
  for (const Piece& p : kPieces) {
    SCOPED_TRACE(p.name);
    auto hit = Down(p.z);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->Name(), p.name);
    EXPECT_TRUE(hit->gameObject->CompareTag(p.tag));
    EXPECT_EQ(hit->collider, hit->gameObject->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit->distance, 5.0f, 1e-3f);
  }
  auto boulder = world->Raycast({0, 5, 30}, {0, -1, 0}, 20);
  ASSERT_TRUE(boulder);
  EXPECT_EQ(boulder->gameObject->Name(), "Boulder");
  EXPECT_FALSE(Down(18, LayerBit(0))) << "the wall is on layer 3";
}

TEST_F(CourseBodyTest, ABodyCrossingPiecesIsToldOfEachPieceItTouches) {
  // The crate's underside starts 0.1 above the road, so the contact begins while frames run.
  GameObject* crate = Box("Crate", {0, 0.6f, 0}, 1);
  auto* crateLog = crate->AddComponent<ContactLog>();
  engine->RunFrames(30);
  EXPECT_EQ(crateLog->others, (std::vector<std::string>{"Road"}));
  EXPECT_EQ(logs[0]->others, (std::vector<std::string>{"Crate"}));
  engine->RunFrames(30);
  EXPECT_EQ(crateLog->collisions, 1) << "resting on the road is no new contact";

  // Carried across: onto the boost ramp, then the finish gate, then back onto the road.
  for (float z : {6.0f, 12.0f, 0.0f}) {
    crate->GetTransform().SetPosition({0, 0.6f, z});
    engine->RunFrames(20);
  }
  // Road appears twice because coming back after leaving is a new contact.
  EXPECT_EQ(crateLog->others, (std::vector<std::string>{"Road", "Ramp", "Gate", "Road"}));
  EXPECT_TRUE(crateLog->last.other->CompareTag("Untagged"));
  EXPECT_EQ(logs[1]->others, (std::vector<std::string>{"Crate"}));
  EXPECT_EQ(logs[2]->others, (std::vector<std::string>{"Crate"}));
  EXPECT_EQ(logs[3]->collisions, 0);
}

TEST_F(CourseBodyTest, MovedDeactivatedAndDestroyedPiecesLeaveTheirOldPlace) {
  GameObject* ramp = ActiveScene().FindByPath("Ramp");
  ramp->GetTransform().SetPosition({20, -0.5f, 6});
  EXPECT_FALSE(Down(6)) << "no longer where it was";
  auto moved = world->Raycast({20, 5, 6}, {0, -1, 0}, 20);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->gameObject, ramp);

  GameObject* gate = ActiveScene().FindByPath("Gate");
  gate->SetActive(false);
  EXPECT_FALSE(Down(12));
  // Of the five bodies, only the inactive one has left the count.
  EXPECT_EQ(world->BodyCount(), 4);
  gate->SetActive(true);
  auto back = Down(12);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->gameObject, gate);

  // A crate dropped where a destroyed piece was falls through.
  Destroy(ActiveScene().FindByPath("Road"));
  // Destruction happens at the end of a frame, so one has to pass before the ray is cast.
  engine->RunFrame();
  EXPECT_FALSE(Down(0));
  GameObject* crate = Box("Crate", {0, 2, 0}, 1);
  engine->RunFrames(60);
  // The slabs reach down to y = -1, so a crate below -2 has passed clean through the gap.
  EXPECT_LT(crate->GetTransform().Position().y, -2.0f);
  auto gateHit = Down(12);
  ASSERT_TRUE(gateHit) << "the other pieces stay";
  EXPECT_EQ(gateHit->gameObject, gate);
}

}  // namespace
}  // namespace airtime
