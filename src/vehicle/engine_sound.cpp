/*
 * Drives an audio source from the vehicle's speed and throttle. Start fills in missing references
 * and replaces unusable figures; after that, each Update feeds the telemetry to the gearbox, sets
 * pitch from the resulting rpm and volume from the eased throttle and the rev share, and makes
 * sure the loop is playing. Without a vehicle, a source or a clip, Update does nothing.
 */
#include "vehicle/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/present/audio/audio_source.h"
#include "platform/scene/reflection.h"

namespace airtime {
namespace {

constexpr float kLoadEase = 8;  // per second

}  // namespace

void EngineSound::Describe(TypeBuilder<EngineSound>& t) {
  t.Field("car", &EngineSound::car);
  t.Field("source", &EngineSound::source);
  t.Field("EngineLoop", &EngineSound::EngineLoop);
  t.Field("ClipRpm", &EngineSound::ClipRpm);
  t.Field("IdleRpm", &EngineSound::IdleRpm);
  t.Field("RedlineRpm", &EngineSound::RedlineRpm);
  t.Field("Gears", &EngineSound::Gears);
  t.Field("TopSpeed", &EngineSound::TopSpeed);
  t.Field("FirstGearShare", &EngineSound::FirstGearShare);
  t.Field("CoastVolume", &EngineSound::CoastVolume);
  t.Field("FullVolume", &EngineSound::FullVolume);
}

float EngineSound::VolumeFor(float load, float revShare, float coastVolume, float fullVolume) {
  // NaN is replaced first because std::clamp would let it through to the volume.
  load = std::clamp(std::isnan(load) ? 0.0f : load, 0.0f, 1.0f);
  revShare = std::clamp(std::isnan(revShare) ? 0.0f : revShare, 0.0f, 1.0f);
  // With the default volumes, load 0.5 and rev share 0.5 give 0.625 * 0.875, about 0.55. At idle
  // revs the volume is three quarters of its redline value.
  return (coastVolume + (fullVolume - coastVolume) * load) * (0.75f + 0.25f * revShare);
}

GearboxConfig EngineSound::Config() const {
  GearboxConfig config;
  config.gears = Gears;
  config.idleRpm = IdleRpm;
  config.redlineRpm = RedlineRpm;
  config.topSpeed = TopSpeed;
  config.firstGearShare = FirstGearShare;
  // shiftUpShare and revRate are not exposed as fields and keep the GearboxConfig defaults.
  return config;
}

void EngineSound::Start() {
  if (!car) car = GetGameObject().GetComponent<VehicleController>();
  if (!source) source = GetGameObject().GetComponent<AudioSource>();
  if (!car || !source || !EngineLoop)
    Log::Error("EngineSound on '" + GetGameObject().Path() +
               "' needs a VehicleController, an AudioSource and an EngineLoop clip; the engine stays silent");
  const std::string where = "EngineSound on '" + GetGameObject().Path() + "': ";
  // Written as a negated comparison so that NaN is replaced as well.
  if (!(TopSpeed > 0)) {
    Log::Warning(where + "TopSpeed must be above 0; using 30");
    TopSpeed = 30;
  }
  // The three figures are replaced together, even if only one is wrong, to keep them consistent.
  // Update divides by ClipRpm and by the gap between redline and idle, so neither may be 0.
  if (!(IdleRpm > 0) || !(RedlineRpm > IdleRpm) || !(ClipRpm > 0)) {
    Log::Warning(where + "needs 0 < IdleRpm < RedlineRpm and ClipRpm above 0; using 900, 6500 and 3000");
    IdleRpm = 900, RedlineRpm = 6500, ClipRpm = 3000;
  }
  if (Gears < 1) {
    Log::Warning(where + "Gears must be at least 1; using 5");
    Gears = 5;
  }
}

void EngineSound::Update() {
  VehicleController* vehicle = car.Get();
  AudioSource* player = source.Get();
  if (!vehicle || !player || !EngineLoop) return;
  const float dt = Time::DeltaTime();
  const float throttle = std::abs(vehicle->ThrottleInput());
  gearbox_.Update(Config(), vehicle->Telemetry().speed, throttle, vehicle->Telemetry().airborne, dt);
  // Closes about 13% of the gap per frame at 60 frames a second; the cap at 1 stops frames longer
  // than 0.125 s from overshooting.
  load_ += (throttle - load_) * std::min(1.0f, kLoadEase * dt);
  const float revShare = (gearbox_.Rpm() - IdleRpm) / (RedlineRpm - IdleRpm);
  // With the default figures the pitch runs from 0.3 at idle to about 2.17 at the redline.
  player->pitch = gearbox_.Rpm() / ClipRpm;
  player->volume = VolumeFor(load_, revShare, CoastVolume, FullVolume);
  // Also restarts the loop if the source was stopped or given another clip.
  if (player->clip != EngineLoop || !player->IsPlaying()) {
    player->clip = EngineLoop;
    player->loop = true;
    player->Play();
  }
}

}  // namespace airtime
