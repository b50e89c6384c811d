#pragma once
// The vehicle's engine note: one engine loop played at a pitch that follows the engine speed of a
// simple gearbox (vehicle/gearbox.h), so the note climbs through each gear and drops at a change.
// It is louder on the throttle than coasting, and a little louder with the revs. Each vehicle gets
// its own loop and gearbox figures in the scene.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/present/audio/audio_clip.h"
#include "vehicle/gearbox.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class AudioSource;
class VehicleController;

class EngineSound final : public Component {
 public:
  static void Describe(TypeBuilder<EngineSound>& t);
  const char* TypeName() const override { return "EngineSound"; }
  bool PresentationOnly() const override { return true; }

  Ref<VehicleController> car;  // found on the same object at start when not set
  Ref<AudioSource> source;     // plays the loop; found on the same object when not set
  AudioClipPtr EngineLoop;
  float ClipRpm = 3000;  // the engine speed the loop was made at: played at pitch 1 there
  float IdleRpm = 900;
  float RedlineRpm = 6500;
  int32_t Gears = 5;
  float TopSpeed = 30;          // m/s at the redline in the top gear; use the vehicle's maxSpeed
  float FirstGearShare = 0.3f;  // first gear's top speed as a share of TopSpeed
  float CoastVolume = 0.35f;    // off the throttle
  float FullVolume = 0.9f;      // full throttle at the redline

  float Rpm() const { return gearbox_.Rpm(); }
  int32_t Gear() const { return gearbox_.Gear(); }
  // Volume for a throttle load 0..1 at an rpm share (idle 0 .. redline 1) of the rev range.
  static float VolumeFor(float load, float revShare, float coastVolume, float fullVolume);

 protected:
  void Start() override;
  void Update() override;

 private:
  GearboxConfig Config() const;

  Gearbox gearbox_;
  float load_ = 0;  // the throttle, eased so a stab of the pedal does not click the volume
};

}  // namespace airtime
