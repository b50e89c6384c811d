#pragma once
// Which ad network a caller wants tried first. Only Admob (the first network) and Placement (the
// second) are integrated; the other members name networks the game does not carry.

#include <cstdint>
#include <functional>

namespace airtime {

enum class InterstitialAdPriority : int32_t {
  Admob = 0,
  Placement = 1,
  Applovin = 2,
  Facebook = 3,
  Chartbost = 4,
};

enum class RewardedVideoAdPriority : int32_t {
  Admob = 0,
  Placement = 1,
  Applovin = 2,
};

// Declared beside the other two; banners come from the first network only, so nothing takes it.
enum class BannerAdPriority : int32_t {
  Admob = 0,
  Applovin = 1,
  Facebook = 2,
};

// Runs once when a rewarded video has paid out, never otherwise.
using CompletionCallback = std::function<void()>;

}  // namespace airtime
