/*
 * Turns each frame's telemetry into three looped sounds and a landing thump. Update works out a
 * volume from 0 to 1 for skid, scrape and wind, and Drive starts, adjusts or stops the source to
 * match. Landings are noticed by comparing the telemetry's counter with the last one answered,
 * which Start takes over so that earlier landings stay unheard.
 */
#include "vehicle/driving_sounds.h"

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

// NaN is caught first because std::clamp would not bring it into range.
float Share(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

constexpr float kSilent = 0.01f;
constexpr float kScrapeFullSpeed = 15;  // m/s of dragging for a full scrape
constexpr float kQuietestThump = 0.15f;

}  // namespace

void DrivingSounds::Describe(TypeBuilder<DrivingSounds>& t) {
  t.Field("car", &DrivingSounds::car);
  t.Field("skidSource", &DrivingSounds::skidSource);
  t.Field("scrapeSource", &DrivingSounds::scrapeSource);
  t.Field("windSource", &DrivingSounds::windSource);
  t.Field("impactSource", &DrivingSounds::impactSource);
  t.Field("landClip", &DrivingSounds::landClip);
  t.Field("SkidStart", &DrivingSounds::SkidStart);
  t.Field("WindFullSpeed", &DrivingSounds::WindFullSpeed);
  t.Field("AirWindBoost", &DrivingSounds::AirWindBoost);
  t.Field("HardLanding", &DrivingSounds::HardLanding);
  t.Field("ScrapeHold", &DrivingSounds::ScrapeHold);
}

float DrivingSounds::SkidVolume(float slip, float skidStart) {
  // The cap at 0.99 keeps the divisor below above zero. With a start of 0.25, a slip of 0.625
  // gives 0.375 / 0.75 = 0.5.
  const float start = std::clamp(skidStart, 0.0f, 0.99f);
  return Share((slip - start) / (1 - start));
}

float DrivingSounds::LandingVolume(float impactSpeed, float hardLanding) {
  // The floor of 0.1 prevents division by zero. With `hardLanding` 12, a touchdown at 6 m/s gives
  // 0.15 + 0.85 * 0.5 = 0.575.
  const float share = Share(impactSpeed / std::max(0.1f, hardLanding));
  return kQuietestThump + (1 - kQuietestThump) * share;
}

float DrivingSounds::WindVolume(float speed, bool airborne, float fullSpeed, float airBoost) {
  // At 22.5 of 45 m/s the share is 0.5, so the volume is 0.25 on the ground and 0.4 in the air
  // with a boost of 1.6. A boost below 1 counts as 1, so leaving the ground does not quieten the
  // wind.
  const float share = Share(speed / std::max(1.0f, fullSpeed));
  // Rushing air grows with the square of the speed: a whisper when slow, a roar flat out.
  return Share(share * share * (airborne ? std::max(1.0f, airBoost) : 1.0f));
}

void DrivingSounds::Start() {
  if (!car) car = GetGameObject().GetComponent<VehicleController>();
  if (!car) Log::Error("DrivingSounds on '" + GetGameObject().Path() + "' needs a VehicleController; it stays silent");
  if (const VehicleController* vehicle = car.Get()) landings_ = vehicle->Telemetry().landingCount;
}

void DrivingSounds::Drive(AudioSource* source, float volume, float pitch) {
  if (!source) return;
  if (volume < kSilent) {
    if (source->IsPlaying()) source->Stop();
    return;
  }
  source->volume = volume;
  source->pitch = pitch;
  // Checked so that a loop already running is not started again every frame.
  if (!source->IsPlaying()) {
    source->loop = true;
    source->Play();
  }
}

void DrivingSounds::Update() {
  const VehicleController* vehicle = car.Get();
  if (!vehicle) return;
  const VehicleTelemetry& t = vehicle->Telemetry();

  const float skid = t.airborne ? 0.0f : SkidVolume(t.slip, SkidStart);
  Drive(skidSource.Get(), skid, 0.9f + 0.2f * skid);

  // Holding on for ScrapeHold seconds bridges short gaps in contact. The large initial value keeps
  // the scrape silent until the first contact.
  sinceContact_ = t.bodyContact ? 0.0f : sinceContact_ + Time::DeltaTime();
  // The floor of 0.3 keeps slow dragging audible: 3 m/s gives 0.2 and is raised to 0.3, while 7.5
  // m/s gives 0.5.
  const float scrape = sinceContact_ <= ScrapeHold ? std::max(0.3f, Share(t.speed / kScrapeFullSpeed)) : 0.0f;
  Drive(scrapeSource.Get(), scrape, 0.8f + 0.4f * Share(t.speed / kScrapeFullSpeed));

  const float wind = WindVolume(t.speed, t.airborne, WindFullSpeed, AirWindBoost);
  Drive(windSource.Get(), wind, 0.85f + 0.35f * Share(t.speed / WindFullSpeed));

  // Several landings within one frame make a single thump, at the speed of the last.
  if (t.landingCount != landings_) {
    landings_ = t.landingCount;
    if (AudioSource* impact = impactSource.Get())
      impact->PlayOneShot(landClip, LandingVolume(t.lastLandingSpeed, HardLanding));
  }
}

}  // namespace airtime
