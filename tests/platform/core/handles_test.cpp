/*
 * Checks that a Ref reads empty once its object is gone, even if the slot is reused, and that the
 * engine's searches pass over inactive and destroyed objects.
 */
#include <gtest/gtest.h>

#include "tests/support/test_env.h"

namespace airtime {
namespace {

class Marker : public Component {};

using HandlesTest = testing::EngineTest;

TEST_F(HandlesTest, RefsReadEmptyAfterDestructionAndNeverResolveToASlotReuse) {
  GameObject* object = NewObject("A");
  Marker* marker = object->AddComponent<Marker>();
  Ref<GameObject> objectRef(object);
  Ref<Marker> markerRef(marker);
  // The transform was not added by hand, yet its handle must expire along with the object's.
  Ref<Transform> transformRef(&object->GetTransform());
  ASSERT_EQ(objectRef.Get(), object);
  ASSERT_EQ(markerRef.Get(), marker);

  Destroy(object);
  EXPECT_TRUE(objectRef) << "still there until the end of the frame";
  engine->RunFrame();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(markerRef);
  EXPECT_FALSE(transformRef);

  // A new object may reuse the slot, but the old handle's generation no longer matches.
  GameObject* fresh = NewObject("B");
  EXPECT_FALSE(objectRef);
  EXPECT_NE(objectRef.Get(), fresh);
  EXPECT_EQ(Ref<GameObject>(), nullptr);
}

TEST_F(HandlesTest, FindsByTagNameAndTypeSkipInactiveAndDestroyed) {
  GameObject* a = NewObject("Controller");
  a->SetTag("GameController");
  a->AddComponent<Marker>();
  GameObject* b = NewObject("Other");
  b->SetTag("GameController");
  // Shares the tag with the first object, so the count of 1 below holds only if inactive objects
  // are skipped.
  b->SetActive(false);
  EXPECT_EQ(engine->FindWithTag("GameController"), a);
  EXPECT_EQ(engine->FindGameObjectsWithTag("GameController").size(), 1u);
  EXPECT_EQ(engine->Find("Controller"), a);
  EXPECT_NE(engine->FindObjectOfType<Marker>(), nullptr);
  Destroy(a);
  // No frame has run since Destroy: searches drop the object at once, although a Ref would still
  // reach it until the frame ends.
  EXPECT_EQ(engine->FindWithTag("GameController"), nullptr);
}

}  // namespace
}  // namespace airtime
