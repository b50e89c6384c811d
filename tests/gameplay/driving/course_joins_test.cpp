// Every join between two pieces of every shipped course, crossed by the first vehicle with the
// throttle held, at several speeds and lateral offsets: a step, seam or lip at a join costs speed,
// so the speed after it (allowing for the height gained or lost) must stay within 3 % of the speed
// before it. Prints the worst join of each course.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "proving_ground.h"
#include "tests/gameplay/driving/shipped_levels.h"

namespace airtime {
namespace {

constexpr float kMaxLoss = 0.03f;
constexpr float kRunIn = 5;      // metres before the join the car is put down
constexpr float kBefore = 1.5f;  // the speed before: this far ahead of the join ...
constexpr float kAfter = 4;      // ... and after: this far past it
constexpr float kRideHeight = 1.1f;
constexpr float kCarHalfWidth = 0.9f;  // half the car's width
constexpr float kGravity = 9.81f;
const float kSpeeds[] = {10, 20, 30};
const float kOffsets[] = {-3.5f, -1.75f, 0, 1.75f, 3.5f};

const Json& GamePlay() {
  static const Json scene = [] {
    std::ifstream in(std::string(AIRTIME_ASSET_DIR) + "/scenes/GamePlay.json");
    std::stringstream text;
    text << in.rdbuf();
    JsonParseResult parsed = ParseSceneText(text.str(), "GamePlay.json");
    if (!parsed.Ok()) ADD_FAILURE() << parsed.error;
    return parsed.value;
  }();
  return scene;
}

const Json* Find(const Json& objects, const std::string& name) {
  for (const Json& o : objects)
    if (o.value("name", "") == name) return &o;
  return nullptr;
}

struct Join {
  Vector3 at;       // on the centre line, where one piece ends and the next begins
  Vector3 heading;  // level, along the road through the join
};

// The route's points are the ends of the pieces; a jump's lip and its landing are no joins.
std::vector<Join> Joins(const Json& course) {
  std::vector<Vector3> points;
  std::vector<bool> skip;
  if (!course.contains("children")) return {};
  const Json* route = Find(course.at("children"), "Route");
  if (!route) return {};
  bool afterLip = false;
  for (const Json& p : route->at("components")[0]["fields"]["points"]) {
    Vector3 at{p["position"][0].get<float>(), p["position"][1].get<float>() - 1.0f, p["position"][2].get<float>()};
    if (!points.empty() && glm::length(at - points.back()) < 0.5f) continue;
    const bool lip = p.value("jumpGap", 0.0f) > 0;
    points.push_back(at);
    skip.push_back(lip || afterLip);
    afterLip = lip;
  }
  std::vector<Join> joins;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    if (skip[i]) continue;
    Vector3 d = points[i + 1] - points[i > 0 ? i - 1 : i];
    d.y = 0;
    if (glm::length(d) < 0.1f) continue;
    joins.push_back({points[i], glm::normalize(d)});
  }
  return joins;
}

struct Crossing {
  float loss = 0;  // share of the speed lost, allowing for height
  bool measured = false;
};

std::optional<RaycastHit> Surface(PhysicsWorld& world, const Vector3& p) {
  return world.Raycast(p + Vector3{0, 4, 0}, {0, -1, 0}, 8, LayerBit(8));
}

Crossing Cross(ProvingGround& ground, const Join& join, float speed, float offset) {
  PhysicsWorld& world = *PhysicsWorld::Of(ground.GetEngine());
  const Vector3 right = glm::normalize(glm::cross(Vectors::Up, join.heading));
  const Vector3 lateral = right * offset;
  auto start = Surface(world, join.at - join.heading * kRunIn + lateral);
  // Only lines the whole car stays on: a narrower piece (a bridge) leaves the wider offsets out.
  for (float s = -kRunIn; s <= kAfter + 1; s += 0.5f)
    for (float side : {-kCarHalfWidth, kCarHalfWidth})
      if (!Surface(world, join.at + join.heading * s + lateral + right * side)) return {};
  if (!start) return {};
  VehicleController& car = ground.Car();
  Vector3 forward = join.heading - start->normal * glm::dot(join.heading, start->normal);
  forward = glm::normalize(forward);
  car.GetTransform().SetPositionAndRotation(start->point + start->normal * kRideHeight,
                                            LookRotation(forward, start->normal));
  Rigidbody* rb = car.GetRigidbody();
  rb->SetVelocity(forward * speed);
  rb->SetAngularVelocity({0, 0, 0});
  ground.Controls() = VehicleControls{};
  ground.Controls().throttle = 1;
  auto along = [&] { return glm::dot(car.GetTransform().Position() - join.at, join.heading); };
  auto energySpeed = [&](float y0) {
    // The speed the car would have at the height it started measuring from.
    const float v = glm::length(rb->Velocity());
    return std::sqrt(std::max(0.0f, v * v + 2 * kGravity * (car.GetTransform().Position().y - y0)));
  };
  float v0 = 0, y0 = 0;
  bool started = false;
  for (int step = 0; step < 240; ++step) {
    ground.Step();
    const float s = along();
    if (!started && s >= -kBefore) {
      started = true;
      v0 = glm::length(rb->Velocity());
      y0 = car.GetTransform().Position().y;
    }
    if (started && s >= kAfter) return {1.0f - energySpeed(y0) / v0, true};
  }
  return {1.0f, true};  // stopped at the join
}

class CourseJoins : public ::testing::TestWithParam<int> {};

TEST_P(CourseJoins, CrossingAJoinCostsNoSpeed) {
  const int level = GetParam();
  char name[16];
  std::snprintf(name, sizeof name, "Course%02d", level);
  const Json* course = Find(GamePlay().at("objects"), name);
  ASSERT_NE(course, nullptr);
  std::vector<Json> vehicles = SceneVehicles(GamePlay());
  ASSERT_FALSE(vehicles.empty());
  ProvingGround ground(vehicles[0], Json::array({*course}));
  const std::vector<Join> joins = Joins(*course);
  ASSERT_GT(joins.size(), 2u);

  float worst = -1;
  std::string worstText;
  for (size_t j = 0; j < joins.size(); ++j)
    for (float speed : kSpeeds)
      for (float offset : kOffsets) {
        const Crossing c = Cross(ground, joins[j], speed, offset);
        if (!c.measured) continue;
        char text[160];
        std::snprintf(text, sizeof text,
                      "join %zu at (%.1f, %.1f, %.1f), %.0f m/s, %+.1f m off the centre line: %.1f %% lost", j,
                      joins[j].at.x, joins[j].at.y, joins[j].at.z, speed, offset, c.loss * 100);
        EXPECT_LT(c.loss, kMaxLoss) << text;
        if (c.loss > worst) {
          worst = c.loss;
          worstText = text;
        }
      }
  std::printf("%s: worst %s\n", name, worstText.c_str());
}

INSTANTIATE_TEST_SUITE_P(EveryCourse, CourseJoins, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace airtime
