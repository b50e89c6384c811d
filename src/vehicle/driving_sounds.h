#pragma once
// What the car's contact with the world sounds like, from its telemetry: tyres squeal while they
// slide, the body scrapes while it drags on the course, wind rises with speed and more in the air,
// and each landing thumps louder the harder it hits. The loops run on their own sources (children
// of the car, spatial) and are stopped, not just silenced, when they have nothing to say.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/present/audio/audio_clip.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class AudioSource;
class VehicleController;

class DrivingSounds final : public Component {
 public:
  static void Describe(TypeBuilder<DrivingSounds>& t);
  const char* TypeName() const override { return "DrivingSounds"; }
  bool PresentationOnly() const override { return true; }

  Ref<VehicleController> car;     // found on the same object at start when not set
  Ref<AudioSource> skidSource;    // looped skid clip
  Ref<AudioSource> scrapeSource;  // looped scrape clip
  Ref<AudioSource> windSource;    // looped wind clip
  Ref<AudioSource> impactSource;  // plays landClip once per landing
  AudioClipPtr landClip;
  float SkidStart = 0.25f;    // tyre slip (0..1) where the squeal begins
  float WindFullSpeed = 45;   // m/s where the wind is at full volume on the ground
  float AirWindBoost = 1.6f;  // wind volume factor in the air
  float HardLanding = 12;     // m/s into the ground for a full-volume thump
  float ScrapeHold = 0.15f;   // seconds the scrape goes on after the last body contact

  // The skid's volume for a slip: silent below SkidStart, full at slip 1.
  static float SkidVolume(float slip, float skidStart);
  // The landing thump's volume for a touchdown at `impactSpeed` m/s.
  static float LandingVolume(float impactSpeed, float hardLanding);
  static float WindVolume(float speed, bool airborne, float fullSpeed, float airBoost);

 protected:
  void Start() override;
  void Update() override;

 private:
  // Starts, adjusts or stops a looped source for a volume (0 stops it).
  static void Drive(AudioSource* source, float volume, float pitch);

  int32_t landings_ = 0;  // telemetry's landing count already answered
  float sinceContact_ = 1e9f;
};

}  // namespace airtime
