/*
 * Tests what a vehicle sounds like, by asking the headless mixer which voices play and at what
 * pitch and volume. The gearbox model is stepped alone first, then its revs are followed into the
 * engine loop of a car driven at full throttle. DrivingSoundsTest covers skid, scrape, wind and
 * landing sounds, comparing them with the vehicle's telemetry, and the last test covers the chime
 * of a finish point.
 */
#include "vehicle/engine_sound.h"

#include <gtest/gtest.h>

#include "platform/present/audio/audio_source.h"
#include "tests/vehicle/course_fixture.h"
#include "vehicle/driving_sounds.h"
#include "vehicle/gearbox.h"
#include "vehicle/trigger_sound.h"

namespace airtime::testing {
namespace {

TEST(Gearbox, RevsClimbThroughAGearAndDropAtEachChange) {
  GearboxConfig config;
  config.topSpeed = 30;
  Gearbox box;
  float lastRpm = 0;
  int32_t lastGear = 1;
  int shifts = 0;
  // Speeds from rest to the top, one physics step's worth at a time.
  for (float speed = 0; speed <= 30; speed += 0.05f) {
    box.Update(config, speed, 1, false, 1.0f / 60);
    // Updates here only ever speed the vehicle up, so a change must be exactly one gear upwards; a
    // downshift or a skipped gear fails.
    if (box.Gear() != lastGear) {
      EXPECT_EQ(box.Gear(), lastGear + 1) << "one gear at a time, up only while speeding up";
      ++shifts;
    }
    lastGear = box.Gear();
    lastRpm = box.Rpm();
    EXPECT_LE(box.Rpm(), config.redlineRpm);
  }
  // Starting in first gear, reaching the last one takes one shift fewer than there are gears.
  EXPECT_EQ(shifts, config.gears - 1);
  EXPECT_GT(lastRpm, config.redlineRpm * 0.85f) << "the top gear's top is the redline";
  // Slowing down shifts back down, never hunting between two gears at a steady speed.
  for (int frame = 0; frame < 120; ++frame) box.Update(config, 12, 0.5f, false, 1.0f / 60);
  // The first two seconds at 12 m/s, 40% of the top speed, give the box time to shift down. From
  // then on the gear must hold, which fails if up and down shifts share the same threshold and
  // flip back and forth.
  const int32_t cruising = box.Gear();
  for (int frame = 0; frame < 120; ++frame) box.Update(config, 12, 0.5f, false, 1.0f / 60);
  EXPECT_EQ(box.Gear(), cruising);
  EXPECT_LT(cruising, config.gears);
  // In the air the revs follow the throttle.
  for (int frame = 0; frame < 120; ++frame) box.Update(config, 12, 0, true, 1.0f / 60);
  // With no throttle the airborne revs fall to idle although the speed passed in is still 12 m/s,
  // so wheel speed no longer sets them.
  EXPECT_NEAR(box.Rpm(), config.idleRpm, 1);
}

class EngineSoundTest : public CourseTest {
 protected:
  // The car starts near one end of the 1000 m strip to have room for a long run at full throttle.
  // TopSpeed is taken from the vehicle's own tuning so that the gears are spread over speeds it
  // can reach.
  EngineSoundTest() {
    Ground({60, 1, 1000});
    GameObject& car = Vehicle({0, 1.1f, -480})->GetGameObject();
    source = car.AddComponent<AudioSource>();
    source->playOnAwake = false;
    engineSound = car.AddComponent<EngineSound>();
    engineSound->EngineLoop = AudioClip::Silent("engine_test", 0.5f);
    engineSound->TopSpeed = vehicle->tuning.maxSpeed;
  }
  // Gives 0 when no voice plays the clip, which is why the pitch test asserts on it before reading
  // a pitch.
  VoiceId Voice() const { return present.mixer->PlayingVoiceOf("engine_test"); }

  AudioSource* source = nullptr;
  EngineSound* engineSound = nullptr;
};

TEST_F(EngineSoundTest, PitchRisesWithTheRevsAndDropsAtEveryGearChange) {
  input->controls.throttle = 1;
  float lastPitch = 0;
  int32_t lastGear = 0;
  int upshifts = 0;
  for (int frame = 0; frame < 60 * 14; ++frame) {
    engine->RunFrame();
    ASSERT_NE(Voice(), 0u);
    const float pitch = present.mixer->Pitch(Voice());
    // Pitch is the ratio of the current revs to the revs the clip was recorded at: half of ClipRpm
    // plays at pitch 0.5.
    EXPECT_NEAR(pitch, engineSound->Rpm() / engineSound->ClipRpm, 1e-4f) << "the loop plays at the revs";
    // A lastGear of 0 marks the first frame, when there is no earlier gear to compare with.
    if (lastGear != 0 && engineSound->Gear() > lastGear) {
      ++upshifts;
      // The change takes a few frames; by the next one the note is already falling.
      for (int settle = 0; settle < 6; ++settle) engine->RunFrame();
      // lastPitch still holds the value from the frame before the change, since it is only updated
      // further down. The settling frames must therefore run before that update.
      EXPECT_LT(present.mixer->Pitch(Voice()), lastPitch * 0.9f) << "into gear " << engineSound->Gear();
    }
    lastGear = engineSound->Gear();
    lastPitch = present.mixer->Pitch(Voice());
  }
  EXPECT_GE(upshifts, 3) << "full throttle for 14 s climbs through the gears";
  // Pitch has to be changed on the running voice; starting the loop again at a gear change would
  // be counted here.
  EXPECT_EQ(present.mixer->StartCount("engine_test"), 1) << "one loop, played on, never restarted";
}

TEST_F(EngineSoundTest, ThrottleIsLouderThanCoastingAtTheSameRevs) {
  input->controls.throttle = 1;
  Run(3);
  const float onThrottle = present.mixer->Volume(Voice());
  const float rpm = engineSound->Rpm();
  input->controls.throttle = 0;
  Run(0.5f);
  EXPECT_LT(present.mixer->Volume(Voice()), onThrottle * 0.7f);
  // Revs must stay within 20% of those on throttle, otherwise the lower volume could come from
  // slower revs rather than from the released throttle.
  EXPECT_NEAR(engineSound->Rpm(), rpm, rpm * 0.2f) << "coasting, not slowing hard";
  // With both leading inputs at 0 the volume is three quarters of the lower bound, 0.35 * 0.75 =
  // 0.2625; with both at 1 it is the upper bound, 0.9.
  EXPECT_NEAR(EngineSound::VolumeFor(0, 0, 0.35f, 0.9f), 0.35f * 0.75f, 1e-6f);
  EXPECT_NEAR(EngineSound::VolumeFor(1, 1, 0.35f, 0.9f), 0.9f, 1e-6f);
}

TEST_F(EngineSoundTest, WithoutALoopItLogsOnceAndStaysSilent) {
  // Cleared before the first frame, so the component never sees a loop. Five frames then show that
  // the message is not repeated each frame.
  engineSound->EngineLoop = nullptr;
  engine->RunFrames(5);
  EXPECT_EQ(log->Count("EngineSound on 'Car' needs a VehicleController, an AudioSource and an EngineLoop clip"), 1);
  EXPECT_EQ(present.mixer->PlayingCount(), 0);
}

class DrivingSoundsTest : public CourseTest {
 protected:
  void Build(const Vector3& at = {0, 1.1f, 0}) {
    GameObject& car = Vehicle(at)->GetGameObject();
    sounds = car.AddComponent<DrivingSounds>();
    sounds->skidSource = Loop(car, "skid");
    sounds->scrapeSource = Loop(car, "scrape");
    sounds->windSource = Loop(car, "wind");
    sounds->impactSource = Sound(&car, "impact");
    // Named differently from the clip on impactSource, so the tests can count landings by the name
    // "land" alone.
    sounds->landClip = AudioClip::Silent("land", 0.6f);
  }
  // Builds on Sound but swaps its half-second clip for a one-second one of the same name and makes
  // the source spatial.
  AudioSource* Loop(GameObject& car, const std::string& clip) {
    AudioSource* source = Sound(&car, clip);
    source->clip = AudioClip::Silent(clip, 1.0f);
    source->spatial = true;
    return source;
  }
  DrivingSounds* sounds = nullptr;
};

TEST_F(DrivingSoundsTest, TheSkidPlaysOnlyWhileTheTyresSlide) {
  Ground({400, 1, 400});
  Build();
  int slidingFrames = 0, quietFrames = 0;
  auto check = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      engine->RunFrame();
      const VehicleTelemetry& t = vehicle->Telemetry();
      // Slip between SkidStart and 0.01 above it is left unchecked, so a value right at the
      // threshold cannot fail the test either way.
      const bool sliding = !t.airborne && t.slip > sounds->SkidStart + 0.01f;
      const bool gripping = t.airborne || t.slip < sounds->SkidStart;
      if (sliding) {
        ++slidingFrames;
        EXPECT_TRUE(sounds->skidSource->IsPlaying()) << "slip " << t.slip;
      } else if (gripping) {
        ++quietFrames;
        EXPECT_FALSE(sounds->skidSource->IsPlaying()) << "slip " << t.slip;
      }
    }
  };
  input->controls.throttle = 1;
  check(180);  // driving away straight: the tyres grip
  input->controls.steering = 1;
  input->controls.handbrake = true;
  check(90);  // a handbrake turn at speed: the rear lets go
  // Clears throttle, steering and handbrake together before braking; a handbrake left on would
  // keep the rear tyres sliding.
  input->controls = {};
  input->controls.brake = 1;
  check(180);  // stopped: quiet again
  // The checks above run only in frames of the matching kind, so these counts make sure that both
  // kinds really occurred.
  EXPECT_GT(slidingFrames, 10);
  EXPECT_GT(quietFrames, 100);
  EXPECT_FALSE(sounds->skidSource->IsPlaying());
}

TEST_F(DrivingSoundsTest, ALandingThumpsLouderTheHarderItHits) {
  Ground({400, 1, 400});
  struct {
    float height;
  } drops[] = {{1.5f}, {4}, {10}};
  float lastVolume = 0, lastSpeed = 0;
  for (const auto& drop : drops) {
    Build({0, drop.height, 0});
    // Start counts have to begin at zero for each drop. Otherwise the wait below would end at once
    // on the thump of the previous drop.
    present.mixer->ClearJournal();
    ASSERT_TRUE(RunUntil([&] { return present.mixer->StartCount("land") > 0; }, 5)) << drop.height << " m";
    const auto& thump = present.mixer->Journal().back();
    EXPECT_EQ(thump.clip, "land");
    EXPECT_GT(thump.settings.volume, lastVolume) << "from " << drop.height << " m";
    EXPECT_GT(vehicle->Telemetry().lastLandingSpeed, lastSpeed);
    lastVolume = thump.settings.volume;
    lastSpeed = vehicle->Telemetry().lastLandingSpeed;
    Run(1);
    EXPECT_EQ(present.mixer->StartCount("land"), 1) << "one thump per landing";
    Destroy(&vehicle->GetGameObject());
    engine->RunFrame();
  }
  // A landing far above the reference speed of 12 is capped at full volume.
  EXPECT_FLOAT_EQ(DrivingSounds::LandingVolume(100, 12), 1);
}

TEST_F(DrivingSoundsTest, TheBodyScrapesOnlyWhileItTouchesTheCourse) {
  Ground({400, 1, 400});
  Build({0, 3, 0});
  vehicle->GetTransform().SetRotation(EulerRotation(0, 0, 180));  // dropped on its roof
  bool touched = false;
  for (int frame = 0; frame < 180; ++frame) {
    engine->RunFrame();
    if (vehicle->Telemetry().bodyContact) {
      touched = true;
      EXPECT_TRUE(sounds->scrapeSource->IsPlaying()) << "frame " << frame;
    }
  }
  EXPECT_TRUE(touched) << "the roof met the ground";
  EXPECT_EQ(present.mixer->StartCount("skid"), 0) << "no tyre touched the ground";
  // Lifted clear: the scrape ends once ScrapeHold has passed.
  vehicle->GetRigidbody()->SetIsKinematic(true);
  // The body was made kinematic just before, so it hangs at 20 m instead of falling back and
  // touching again within the half second.
  vehicle->GetTransform().SetPosition({0, 20, 0});
  Run(0.5f);
  EXPECT_FALSE(sounds->scrapeSource->IsPlaying());
}

TEST_F(DrivingSoundsTest, WindRisesWithSpeedAndMoreInTheAir) {
  struct {
    float speed;
    bool airborne;
    float volume;
  } cases[] = {
      {0, false, 0}, {15, false, 1.0f / 9}, {30, false, 4.0f / 9}, {30, true, 4.0f / 9 * 1.6f}, {60, false, 1}};
  // The volume grows with the square of speed over 45: 15 m/s gives (1/3)² = 1/9 and 30 m/s gives
  // 4/9. In the air that is multiplied by 1.6, about 0.71, and 60 m/s is capped at 1.
  for (const auto& c : cases)
    EXPECT_NEAR(DrivingSounds::WindVolume(c.speed, c.airborne, 45, 1.6f), c.volume, 1e-5f)
        << c.speed << " m/s" << (c.airborne ? " in the air" : "");
  Ground({60, 1, 1000});
  Build({0, 1.1f, -480});
  engine->RunFrames(10);
  EXPECT_FALSE(sounds->windSource->IsPlaying()) << "no wind standing still";
  input->controls.throttle = 1;
  Run(6);
  ASSERT_TRUE(sounds->windSource->IsPlaying());
  EXPECT_GT(present.mixer->Volume(present.mixer->PlayingVoiceOf("wind")), 0.05f);
}

using TriggerSoundTest = CourseTest;

TEST_F(TriggerSoundTest, TheFinishChimePlaysFromTheVehicleOnlyForItsTag) {
  Ground({400, 1, 400});
  // Lies on the way to the finish, so the car enters a zone with another tag first; a chime there
  // would raise the count to 2.
  Zone("Boost", "Boost", {0, 2, 12});
  GameObject* finish = FinishPoint({0, 2, 30});
  GameObject& car = Vehicle()->GetGameObject();
  car.AddComponent<AudioSource>()->playOnAwake = false;
  car.AddComponent<TriggerSound>()->clip = AudioClip::Silent("finish_point", 3.0f);
  input->controls.throttle = 1;
  ASSERT_TRUE(RunUntil([&] { return vehicle->GetTransform().Position().z > 32; }, 10));
  EXPECT_EQ(present.mixer->StartCount("finish_point"), 1);
  // This car carries no COllisoinCheck, so the test hides the finish itself. The 3 s clip plays
  // from the car's own source, so switching off the zone must not cut it short.
  finish->SetActive(false);  // the level hides a reached finish point: the chime plays on
  engine->RunFrame();
  EXPECT_EQ(present.mixer->PlayingCount(), 1);
}

}  // namespace
}  // namespace airtime::testing
