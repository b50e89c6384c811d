#pragma once
// The test ads of the simulated networks, drawn with the game's own UI widgets on one canvas above
// every scene (a high sort order, on an object kept across scene loads):
//   - a full-screen interstitial: a labelled test creative and a close button;
//   - a full-screen rewarded video: a countdown, a skip button, and at the end the reward and a
//     close button;
//   - banner strips at their position, in density-independent units (a 320x50 banner keeps its
//     shape and grows with the screen).
// Main thread only. The canvas is made on first use in the running engine.

#include <functional>
#include <string>

#include "platform/core/math.h"

namespace airtime {
class GameObject;
}

namespace airtime::testads {

enum class FullScreenFormat { Interstitial, RewardedVideo };

// How the player left a full-screen test ad.
enum class FullScreenEnd {
  Closed,    // an interstitial closed
  Skipped,   // a rewarded video left before its countdown ran out
  Rewarded,  // a rewarded video watched to the end, then closed
};

struct FullScreenAd {
  FullScreenFormat format = FullScreenFormat::Interstitial;
  std::string network;       // shown on the creative: which simulated network it came from
  double rewardSeconds = 5;  // rewarded videos: the countdown
};

class TestAdOverlay {
 public:
  // Above any canvas a scene is likely to carry.
  static constexpr int kSortOrder = 30000;
  // The overlay's canvas units: a landscape phone screen in density-independent pixels.
  static constexpr float kReferenceWidth = 640;
  static constexpr float kReferenceHeight = 360;

  // Puts a full-screen ad on top of everything; `ended` runs once, when the player leaves it.
  static void ShowFullScreen(const FullScreenAd& ad, std::function<void(FullScreenEnd)> ended);
  // Shows (or moves) the strip known by `key`; `anchor` is the point of the screen it sits at,
  // in fractions (0,1 top left), `size` in density-independent pixels.
  static void ShowBanner(const void* key, Vector2 anchor, Vector2 size, const std::string& network);
  static void RemoveBanner(const void* key);

  // The overlay's root object in the running engine, or null (tests and screenshots).
  static GameObject* Root();
};

}  // namespace airtime::testads
