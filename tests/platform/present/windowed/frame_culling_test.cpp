// The GL-free parts of shadows, culling and effects: the sun's shadow box holds what the camera sees
// near it and does not shimmer as the camera moves; the frame keeps only what is in view; particles
// and skid marks keep to their budgets.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/present/render/camera.h"
#include "platform/present/render/environment.h"
#include "platform/present/render/mesh_renderer.h"
#include "platform/present/render/particle_system.h"
#include "platform/present/render/quality.h"
#include "platform/present/render/render_frame.h"
#include "platform/present/render/skid_marks.h"
#include "tests/platform/present/windowed/test_scene_kit.h"
#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

Vector3 Project(const Matrix4& m, Vector3 p) {
  Vector4 c = m * Vector4(p, 1);
  return Vector3(c) / c.w;
}

TEST(ShadowBoxTest, HoldsTheNearViewAndSnapsToTexels) {
  const Vector3 sun = glm::normalize(Vector3{-0.4f, -0.8f, 0.45f});
  const Vector3 eye{3, 8, -20}, forward = glm::normalize(Vector3{0, -0.2f, 1});
  Matrix4 box = FitShadowBox(eye, forward, 60, 16.0f / 9.0f, 60, sun, 1024);
  // Ground points the chase camera sees near it, and a car 25 m above the ground there, fall inside.
  for (Vector3 p : {eye + forward * 10.0f, eye + forward * 50.0f + Vector3{20, 0, 0}, Vector3{3, 33, 10}}) {
    Vector3 q = Project(box, p);
    for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(q[i]), 1.0f) << p.x << "," << p.y << "," << p.z;
  }
  // Moving the camera a fraction of a texel moves the box by whole texels or not at all.
  Matrix4 moved = FitShadowBox(eye + Vector3{0.013f, 0, 0.007f}, forward, 60, 16.0f / 9.0f, 60, sun, 1024);
  Vector3 a = Project(box, {0, 0, 0}), b = Project(moved, {0, 0, 0});
  float texels = (a.x - b.x) * 512.0f;
  EXPECT_NEAR(texels, std::round(texels), 1e-2f);
}

class FrameCullingTest : public EngineTest {};

TEST_F(FrameCullingTest, KeepsWhatTheCameraSeesAndShadowsWhatIsNearIt) {
  AddScene("Frame", [](Scene& scene) {
    AddCamera(scene, {0, 2, -10}, {0, 0, 0}, 60);
    scene.CreateObject("Look")->AddComponent<Environment>();
    AddShape(scene, "Ahead", MeshKind::Box, Colors::Red, {0, 0, 10});
    AddShape(scene, "Behind", MeshKind::Box, Colors::Red, {0, 0, -140});
    AddShape(scene, "FarLeft", MeshKind::Box, Colors::Red, {-200, 0, 10});
    AddShape(scene, "Beyond", MeshKind::Box, Colors::Red, {0, 0, 5000});
  });
  LoadNow("Frame");
  Quality::SetActive(QualityPreset::Medium);
  RenderFrame frame;
  CollectRenderFrame(*engine, 16.0f / 9.0f, frame);
  ASSERT_EQ(frame.opaque.size(), 1u);
  EXPECT_EQ(frame.culled, 3);
  EXPECT_TRUE(frame.shadows);
  ASSERT_EQ(frame.shadowCasters.size(), 1u) << "only the box near the view casts into the shadow box";
  // A place that sets its own shadow distance (the selection stand's few metres) gets a box that
  // spends the map on them: half its width is the box's radius in metres.
  auto radius = [&] { return 1.0f / glm::length(Vector3(glm::row(frame.shadowViewProjection, 0))); };
  const float preset = radius();
  engine->Find("Look")->GetComponent<Environment>()->shadowDistance = 8;
  CollectRenderFrame(*engine, 16.0f / 9.0f, frame);
  EXPECT_GT(preset, 60.0f);
  EXPECT_LT(radius(), 12.0f);
}

// The shadow map is kept while its key stays: the camera driving a little, nothing moving. A car
// that moves leaves the map for a moving box that shades what lies under it, and goes back into the
// map once it has stood still for a while.
TEST_F(FrameCullingTest, ShadowMapIsKeptUntilItsPictureChanges) {
  AddScene("Kept", [](Scene& scene) {
    AddCamera(scene, {0, 4, -12}, {15, 0, 0}, 60);
    scene.CreateObject("Look")->AddComponent<Environment>();
    AddShape(scene, "Deck", MeshKind::Box, Colors::White, {0, -0.5f, 10}, {10, 1, 40});
    AddShape(scene, "Car", MeshKind::Box, Colors::Red, {0, 1, 0}, {2, 1, 4});
    AddShape(scene, "FarDeck", MeshKind::Box, Colors::White, {40, -0.5f, 60}, {10, 1, 10});
  });
  LoadNow("Kept");
  Quality::SetActive(QualityPreset::Medium);
  GameObject* car = engine->Find("Car");
  GameObject* camera = engine->Find("Main Camera");
  ASSERT_TRUE(car && camera);
  RenderFrame frame;
  auto collect = [&] {
    CollectRenderFrame(*engine, 16.0f / 9.0f, frame);
    return frame.shadowMapKey;
  };
  auto drawnAs = [&](const char* name) -> const DrawItem* {
    const Mesh* mesh = &engine->Find(name)->GetComponent<MeshRenderer>()->GetMesh();
    Vector3 at = engine->Find(name)->GetTransform().Position();
    for (const DrawItem& item : frame.opaque)
      if (item.mesh == mesh && glm::length(Vector3(item.model[3]) - at) < 1e-3f) return &item;
    return nullptr;
  };

  const uint64_t still = collect();
  EXPECT_TRUE(frame.movingShadows.empty());
  camera->GetTransform().SetPosition({0.3f, 4, -11});
  EXPECT_EQ(collect(), still) << "a small camera move keeps the map";

  for (int i = 1; i <= 2; ++i) {
    car->GetTransform().SetPosition({0, 1, i * 0.5f});
    collect();
  }
  ASSERT_EQ(frame.movingShadows.size(), 1u) << "the moving car is shaded by its box";
  EXPECT_NE(frame.shadowMapKey, still) << "the car left the map";
  const uint64_t withoutCar = frame.shadowMapKey;
  ASSERT_TRUE(drawnAs("Car") && drawnAs("Deck") && drawnAs("FarDeck"));
  EXPECT_EQ(drawnAs("Car")->ownMovingBox, 0) << "the car does not shade itself";
  EXPECT_TRUE(drawnAs("Deck")->underMovingShadow);
  EXPECT_FALSE(drawnAs("FarDeck")->underMovingShadow) << "only surfaces the shadow can reach test the box";
  EXPECT_EQ(collect(), withoutCar) << "moving on: the map stays without it";

  for (int i = 0; i < 40; ++i) collect();
  EXPECT_TRUE(frame.movingShadows.empty());
  const uint64_t settled = frame.shadowMapKey;
  EXPECT_NE(settled, withoutCar) << "settled: back in the map";

  camera->GetTransform().SetPosition({0, 4, 60});
  EXPECT_NE(collect(), settled) << "far down the road the box moved on";
}

TEST_F(FrameCullingTest, SceneryIsThinnedToThePresetsShare) {
  AddScene("Props", [](Scene& scene) {
    AddCamera(scene, {0, 30, -40}, {30, 0, 0}, 60);
    GameObject* scenery = scene.CreateObject("Scenery");
    for (int i = 0; i < 400; ++i) {
      GameObject* prop =
          AddShape(scene, "Rock", MeshKind::Box, Colors::Red, {(i % 20) * 2.0f - 19, 0, (i / 20) * 2.0f}, {3, 3, 3});
      prop->GetTransform().SetParent(&scenery->GetTransform());
    }
    AddShape(scene, "Road", MeshKind::Box, Colors::White, {0, -1, 20}, {4, 0.5f, 40});
  });
  LoadNow("Props");
  auto drawn = [&](QualityPreset preset) {
    Quality::SetActive(preset);
    RenderFrame frame;
    CollectRenderFrame(*engine, 16.0f / 9.0f, frame);
    return static_cast<int>(frame.opaque.size());
  };
  int high = drawn(QualityPreset::High), low = drawn(QualityPreset::Low);
  EXPECT_EQ(high, 401);
  EXPECT_NEAR(low - 1, 400 * Quality::SettingsFor(QualityPreset::Low).sceneryDensity, 40) << "the road always stays";
  EXPECT_EQ(drawn(QualityPreset::Low), low) << "the same props every frame";
  Quality::SetActive(QualityPreset::Medium);
}

TEST(ParticleSystemTest, BurstsAreScaledCappedAndAgeOut) {
  EngineOptions options;
  options.headless = false;  // particles are only made where someone can see them
  Engine engine(options);
  ParticleSystem system;
  system.maxParticles = 100;
  Quality::SetActive(QualityPreset::High);
  ParticleBurst burst;
  burst.count = 60;
  burst.life = 1;
  burst.lifeSpread = 0;
  system.Emit(burst);
  system.Emit(burst);
  EXPECT_EQ(system.Particles().size(), 100u) << "the oldest make room";
  Quality::SetActive(QualityPreset::Low);
  system.Clear();
  system.Emit(burst);
  EXPECT_EQ(system.Particles().size(), 21u) << "low keeps 35% of a burst";
  system.Simulate(0.5f);
  EXPECT_EQ(system.Particles().size(), 21u);
  system.Simulate(0.6f);
  EXPECT_TRUE(system.Particles().empty());
  Quality::SetActive(QualityPreset::Medium);
}

TEST(SkidMarksTest, StripsFollowTheWheelAndTheRingKeepsTheNewest) {
  SkidMarks marks;
  marks.maxSegments = 5;
  const Vector3 up{0, 1, 0}, side{1, 0, 0};
  for (int i = 0; i <= 8; ++i) marks.AddPoint(0, {0, 0, i * 0.5f}, up, side, 0.3f, 1);
  EXPECT_EQ(marks.Segments().size(), 5u);
  // The oldest kept segment is the fourth laid (ends at z = 2), the newest ends at z = 4.
  const SkidSegment& oldest = marks.Segments()[marks.FirstSegment()];
  EXPECT_NEAR(oldest.b0.z, 2.0f, 1e-5f);
  EXPECT_NEAR(oldest.a1.x - oldest.a0.x, 0.3f, 1e-5f) << "the strip is the tyre's width";
  uint64_t version = marks.Version();
  marks.EndTrack(0);
  marks.AddPoint(0, {0, 0, 10}, up, side, 0.3f, 1);  // a new strip: no segment across the gap
  EXPECT_EQ(marks.Version(), version);
  // Its first segment darkens from nothing, so a strip has no hard square start.
  marks.AddPoint(0, {0, 0, 10.5f}, up, side, 0.3f, 1);
  const SkidSegment& newest = marks.Segments()[(marks.FirstSegment() + 4) % 5];
  EXPECT_NEAR(newest.a0.z, 10.0f, 1e-5f);
  EXPECT_EQ(newest.strengthA, 0.0f);
  EXPECT_EQ(newest.strengthB, 1.0f);
}

}  // namespace
}  // namespace airtime::testing
