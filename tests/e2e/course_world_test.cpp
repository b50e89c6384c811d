// The world the course tool puts round every course of the shipped GamePlay scene: its terrain and
// scenery never rise into the fall zone near the road, so a car that leaves the course is caught by
// the fall zone before it seems to hit anything (none of it collides), and every course carries
// the Environment of its theme.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/game_types.h"
#include "gameplay/driving/course_route.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/present/headless/headless_present.h"
#include "platform/present/render/environment.h"
#include "platform/present/render/mesh_renderer.h"
#include "platform/present/render/terrain.h"
#include "platform/scene/json_scene_source.h"
#include "tests/e2e/fresh_game.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

const std::string kAssets = AIRTIME_ASSET_DIR;
constexpr float kNear = 40;  // metres round the driving line that must stay clear below the fall zone

GameObject* Child(const GameObject& parent, const std::string& name) {
  Transform* t = parent.GetTransform().Find(name);
  return t ? &t->Owner() : nullptr;
}

TEST(CourseWorld, TerrainAndSceneryStayBelowTheFallZoneNearEveryCourse) {
  testing::FreshGame fresh;
  ScopedLogCapture log;
  ComponentRegistry registry;
  RegisterGameTypes(registry, kAssets);
  auto engine = std::make_unique<Engine>(EngineOptions{});
  engine->AddSystem(std::make_unique<PhysicsWorld>());
  InstallHeadlessPresent(*engine);
  engine->Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, kAssets + "/scenes"));
  engine->Scenes().SetBuildList({"GamePlay"});
  ASSERT_TRUE(engine->Scenes().LoadSceneNow("GamePlay"));

  int courses = 0;
  for (GameObject* root : engine->Scenes().ActiveScene().RootObjects()) {
    if (root->Name().rfind("Course", 0) != 0) continue;
    ++courses;
    SCOPED_TRACE(root->Name());
    GameObject* route = Child(*root, "Route");
    GameObject* terrain = Child(*root, "Terrain");
    GameObject* scenery = Child(*root, "Scenery");
    ASSERT_TRUE(route && terrain && scenery);
    EXPECT_NE(Child(*root, "Environment"), nullptr) << "each course carries its theme's look";

    float fallTop = INFINITY;
    for (Transform* t : root->GetTransform().Children()) {
      if (t->Owner().Tag() != "GameOver") continue;
      auto* zone = t->Owner().GetComponent<BoxCollider>();
      fallTop = std::min(fallTop, t->Position().y + zone->Size().y * t->LocalScale().y / 2);
    }
    ASSERT_TRUE(std::isfinite(fallTop)) << "no fall zone";

    const auto& points = route->GetComponent<CourseRoute>()->points;
    ASSERT_FALSE(points.empty());
    auto nearRoad = [&](const Vector3& p) {
      return std::any_of(points.begin(), points.end(), [&](const RoutePoint& r) {
        return std::hypot(r.position.x - p.x, r.position.z - p.z) < kNear;
      });
    };

    std::string error;
    auto mesh = terrain->GetComponent<Terrain>()->BuildMesh(error);
    ASSERT_NE(mesh, nullptr) << error;
    const Vector3 origin = terrain->GetTransform().Position();
    float worst = -INFINITY;
    for (const MeshVertex& v : mesh->Vertices()) {
      Vector3 p = origin + v.position;
      if (nearRoad(p)) worst = std::max(worst, p.y);
    }
    EXPECT_LT(worst, fallTop) << "the terrain near the road rises to " << worst << " m, above the fall zone's top";

    for (auto* renderer : scenery->GetComponentsInChildren<MeshRenderer>(true)) {
      const Transform& t = renderer->GetTransform();
      ASSERT_NE(renderer->model, nullptr) << renderer->GetGameObject().Name();
      if (!nearRoad(t.Position())) continue;
      float top = t.Position().y + renderer->model->BoundsMax().y * t.LocalScale().y;
      EXPECT_LT(top, fallTop) << renderer->GetGameObject().Name() << " near the road reaches " << top << " m";
    }
  }
  EXPECT_GT(courses, 0);
  testing::FreshGame::Finish(*engine);
}

}  // namespace
}  // namespace airtime
