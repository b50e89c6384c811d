/*
 * Computes how loud a voice is at the listener: with distances 5 and 400, one 20 metres away has
 * gain 0.25.
 */
#include "platform/present/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace airtime {

float DistanceGain(float distance, float minDistance, float maxDistance) {
  // A minDistance of zero, below zero or NaN turns falloff off.
  if (!(minDistance > 0)) return 1;
  const float d = std::clamp(std::isnan(distance) ? 0.0f : distance, minDistance, std::max(minDistance, maxDistance));
  return minDistance / d;
}

float HeardVolume(const VoiceSettings& voice, const ListenerPose& listener) {
  if (!voice.spatial) return voice.volume;
  return voice.volume *
         DistanceGain(glm::length(voice.position - listener.position), voice.minDistance, voice.maxDistance);
}

}  // namespace airtime
