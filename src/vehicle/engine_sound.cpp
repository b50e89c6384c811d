#include "vehicle/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/present/audio/audio_source.h"
#include "platform/scene/reflection.h"

namespace airtime {

void EngineSound::Describe(TypeBuilder<EngineSound>& t) {
  t.Field("car", &EngineSound::car);
  t.Field("source", &EngineSound::source);
  t.Field("EngineLoops", &EngineSound::EngineLoops);
  t.Field("TopSpeed", &EngineSound::TopSpeed);
  t.Field("IdleVolume", &EngineSound::IdleVolume);
  t.Field("FullVolume", &EngineSound::FullVolume);
  t.Field("BandHysteresis", &EngineSound::BandHysteresis);
}

int EngineSound::SpeedBand(float fraction, int bands, int current, float hysteresis) {
  if (bands <= 1) return 0;
  fraction = std::clamp(std::isnan(fraction) ? 0.0f : fraction, 0.0f, 1.0f);
  int plain = std::min(bands - 1, static_cast<int>(fraction * static_cast<float>(bands)));
  if (current < 0 || current >= bands) return plain;
  const float width = 1.0f / static_cast<float>(bands);
  int band = current;
  while (band < bands - 1 && fraction >= width * static_cast<float>(band + 1) + hysteresis) ++band;
  while (band > 0 && fraction < width * static_cast<float>(band) - hysteresis) --band;
  return band;
}

float EngineSound::VolumeFor(float fraction, float idleVolume, float fullVolume) {
  fraction = std::clamp(std::isnan(fraction) ? 0.0f : fraction, 0.0f, 1.0f);
  return idleVolume + (fullVolume - idleVolume) * fraction;
}

void EngineSound::Start() {
  if (!car) car = GetGameObject().GetComponent<VehicleController>();
  if (!source) source = GetGameObject().GetComponent<AudioSource>();
  std::erase(EngineLoops, nullptr);
  if (!car || !source || EngineLoops.empty())
    Log::Error(
        "EngineSound on '" + GetGameObject().Path() +
        "' needs a VehicleController, an AudioSource and at least one clip in EngineLoops; the engine stays silent");
  if (TopSpeed <= 0) {
    Log::Warning("EngineSound on '" + GetGameObject().Path() + "': TopSpeed must be above 0; using 30");
    TopSpeed = 30;
  }
}

void EngineSound::Update() {
  VehicleController* vehicle = car.Get();
  AudioSource* player = source.Get();
  if (!vehicle || !player || EngineLoops.empty()) return;
  const float fraction = std::abs(vehicle->ForwardSpeed()) / TopSpeed;
  const int band = SpeedBand(fraction, static_cast<int>(EngineLoops.size()), band_, BandHysteresis);
  player->volume = VolumeFor(fraction, IdleVolume, FullVolume);
  if (band != band_ || !player->IsPlaying()) {
    band_ = band;
    player->clip = EngineLoops[static_cast<size_t>(band)];
    player->loop = true;
    player->Play();
  }
}

}  // namespace airtime
