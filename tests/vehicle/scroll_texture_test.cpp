/*
 * Checks that ScrollTexture sets the main texture offset from game time on each frame, for a zero,
 * a positive and a negative speed. A parameterised test follows the offset over 90 frames, and a
 * plain one covers an object without a renderer.
 */
#include "vehicle/scene_behaviours/scroll_texture.h"

#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/present/render/mesh_renderer.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

class ScrollTextureTest : public testing::EngineTest, public ::testing::WithParamInterface<float> {
 protected:
  ScrollTextureTest() {
    AddScene("Course", [](Scene&) {});
    LoadNow("Course");
  }
};

TEST_P(ScrollTextureTest, OffsetFollowsGameTimeDownwards) {
  GameObject* belt = NewObject("Conveyor");
  MeshRenderer* renderer = belt->AddComponent<MeshRenderer>(MeshKind::Plane);
  // A starting offset other than zero shows that the component replaces the offset, x included,
  // instead of adding to it.
  renderer->material.SetTextureOffset(Material::kMainTex, {0.3f, 0.7f});
  belt->AddComponent<ScrollTexture>()->scrollSpeed = GetParam();
  for (int frame = 0; frame < 90; ++frame) {
    engine->RunFrame();
    Vector2 offset = renderer->material.GetTextureOffset(Material::kMainTex);
    ASSERT_EQ(offset.x, 0) << "frame " << frame;
    // The offset is computed from total time and is not wrapped: at speed 0.5 it is -1 after 2
    // seconds.
    ASSERT_FLOAT_EQ(offset.y, -static_cast<float>(Time::GameTime() * GetParam())) << "frame " << frame;
  }
  if (GetParam() == 0) {
    EXPECT_EQ(renderer->material.GetTextureOffset(Material::kMainTex), Vector2(0, 0));
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, ScrollTextureTest, ::testing::Values(0.0f, 0.5f, -2.0f));

// Shares the parameterised fixture but must not call GetParam, which has no value in a TEST_F.
TEST_F(ScrollTextureTest, WithoutRendererItSaysSoAndCarriesOn) {
  NewObject("Sign")->AddComponent<ScrollTexture>();
  engine->RunFrames(3);
  // Three frames but one message: the warning must not repeat on each update.
  EXPECT_EQ(log->Count("ScrollTexture on 'Sign' has no MeshRenderer; nothing scrolls"), 1);
}

}  // namespace
}  // namespace airtime
