#pragma once
// The vehicle's engine note. Its loudness rises with the vehicle's speed, and the speed picks one of
// a few engine loops recorded at rising revs (the mixers play clips at their own pitch, so higher
// revs are a different loop rather than the same loop played faster). A band change needs the
// speed to pass the band's edge by `BandHysteresis`, so cruising at an edge does not flip loops.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/present/audio/audio_clip.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class AudioSource;
class VehicleController;

class EngineSound final : public Component {
 public:
  static void Describe(TypeBuilder<EngineSound>& t);
  const char* TypeName() const override { return "EngineSound"; }

  Ref<VehicleController> car;             // found on the same object at start when not set
  Ref<AudioSource> source;                // plays the loops; found on the same object when not set
  std::vector<AudioClipPtr> EngineLoops;  // lowest revs first
  float TopSpeed = 30;                    // m/s at which the top loop and full volume are reached
  float IdleVolume = 0.3f;                // at a standstill
  float FullVolume = 0.9f;                // at TopSpeed and above
  float BandHysteresis = 0.04f;           // fraction of TopSpeed past a band edge before switching

  // The band (0 .. bands - 1) for a speed fraction of TopSpeed, starting from `current`.
  static int SpeedBand(float fraction, int bands, int current, float hysteresis);
  static float VolumeFor(float fraction, float idleVolume, float fullVolume);

  int Band() const { return band_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  int band_ = -1;  // -1: nothing started yet
};

}  // namespace airtime
