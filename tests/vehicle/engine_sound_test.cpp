#include "vehicle/engine_sound.h"

#include <gtest/gtest.h>

#include "platform/present/audio/audio_source.h"
#include "tests/vehicle/course_fixture.h"
#include "vehicle/trigger_sound.h"

namespace airtime::testing {
namespace {

TEST(EngineSoundBands, ABandChangesOnlyPastItsEdgeByTheHysteresis) {
  struct {
    float fraction;
    int current;
    int band;
  } cases[] = {
      {0.0f, -1, 0}, {0.5f, -1, 1},  {0.99f, -1, 2},
      {1.5f, -1, 2}, {-0.2f, -1, 0}, {0.35f, 0, 0},  // past the edge at 1/3 but not by 0.04
      {0.38f, 0, 1}, {0.30f, 1, 1},                  // below the edge, inside the hysteresis
      {0.29f, 1, 0}, {0.95f, 0, 2},                  // a jump crosses several bands at once
      {0.05f, 2, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EngineSound::SpeedBand(c.fraction, 3, c.current, 0.04f), c.band)
        << "fraction " << c.fraction << " from band " << c.current;
  EXPECT_EQ(EngineSound::SpeedBand(0.9f, 1, 0, 0.04f), 0);
}

class EngineSoundTest : public CourseTest {
 protected:
  EngineSoundTest() {
    Ground({2000, 1, 2000});
    GameObject& car = Vehicle()->GetGameObject();
    source = car.AddComponent<AudioSource>();
    source->playOnAwake = false;
    engineSound = car.AddComponent<EngineSound>();
    for (const char* name : {"engine_low", "engine_mid", "engine_high"})
      engineSound->EngineLoops.push_back(AudioClip::Silent(name, 1.0f));
    engineSound->TopSpeed = 30;
  }
  // The last engine loop started and the volume it plays at now.
  std::pair<std::string, float> Playing() const {
    for (auto it = present.mixer->Journal().rbegin(); it != present.mixer->Journal().rend(); ++it)
      if (it->action == HeadlessMixer::Action::Started) return {it->clip, present.mixer->Volume(it->voice)};
    return {"", -1};
  }

  AudioSource* source = nullptr;
  EngineSound* engineSound = nullptr;
};

TEST_F(EngineSoundTest, LoopAndVolumeFollowTheSpeed) {
  struct {
    float speed;
    const char* loop;
  } cases[] = {{0, "engine_low"}, {14, "engine_mid"}, {27, "engine_high"}, {40, "engine_high"}, {3, "engine_low"}};
  for (const auto& c : cases) {
    for (int frame = 0; frame < 3; ++frame) {
      vehicle->GetRigidbody()->SetVelocity(vehicle->GetTransform().Forward() * c.speed);
      engine->RunFrame();
    }
    auto [loop, volume] = Playing();
    EXPECT_EQ(loop, c.loop) << "at " << c.speed << " m/s";
    const float fraction = std::abs(vehicle->ForwardSpeed()) / 30;
    EXPECT_NEAR(volume, EngineSound::VolumeFor(fraction, 0.3f, 0.9f), 0.02f) << "at " << c.speed << " m/s";
    EXPECT_TRUE(source->loop);
  }
  EXPECT_EQ(present.mixer->StartCount("engine_high"), 1) << "a steady band keeps its loop playing";
  EXPECT_NEAR(EngineSound::VolumeFor(0, 0.3f, 0.9f), 0.3f, 1e-6f);
  EXPECT_NEAR(EngineSound::VolumeFor(2, 0.3f, 0.9f), 0.9f, 1e-6f);
}

TEST_F(EngineSoundTest, WithoutLoopsItLogsOnceAndStaysSilent) {
  engineSound->EngineLoops.clear();
  engine->RunFrames(5);
  EXPECT_EQ(log->Count("EngineSound on 'Car' needs a VehicleController, an AudioSource and at least one clip"), 1);
  EXPECT_EQ(Playing().first, "");
}

using TriggerSoundTest = CourseTest;

TEST_F(TriggerSoundTest, TheFinishChimePlaysFromTheVehicleOnlyForItsTag) {
  Ground({400, 1, 400});
  Zone("Boost", "Boost", {0, 2, 12});
  GameObject* finish = FinishPoint({0, 2, 30});
  GameObject& car = Vehicle()->GetGameObject();
  car.AddComponent<AudioSource>()->playOnAwake = false;
  car.AddComponent<TriggerSound>()->clip = AudioClip::Silent("finish_point", 3.0f);
  input->controls.throttle = 1;
  ASSERT_TRUE(RunUntil([&] { return vehicle->GetTransform().Position().z > 32; }, 10));
  EXPECT_EQ(present.mixer->StartCount("finish_point"), 1);
  finish->SetActive(false);  // the level hides a reached finish point: the chime plays on
  engine->RunFrame();
  EXPECT_EQ(present.mixer->PlayingCount(), 1);
}

}  // namespace
}  // namespace airtime::testing
