#pragma once
// Settings of the application services; the app fills them in at start, tests per test.

#include <optional>
#include <string>

namespace airtime {

// What kind of device the build runs as. Game code asks whether it is the handheld platform
// (the one with a back key and a store application).
enum class PlatformKind {
  Desktop,   // desktop Linux: this build
  Handheld,  // the phone platform the game was designed for
  Web,       // a browser build
};

// How the device reaches the network, as the ad dispatcher reads it.
enum class NetworkReachability {
  NotReachable,                    // no connection at all
  ReachableViaCarrierDataNetwork,  // mobile data
  ReachableViaLocalAreaNetwork,    // Wi-Fi or cable
};

struct ApplicationSettings {
  std::string identifier = "com.airtime.stunts";    // the store id of this game
  std::string storeHost = "play.google.com";        // web host of the app store's pages
  bool allowHttp = false;                           // accept plain http: links (off: https only)
  bool storeAppAvailable = false;                   // an application handles "market://" links
  std::optional<PlatformKind> platform;             // set: pretend to be this platform
  std::optional<NetworkReachability> reachability;  // set: report this instead of checking
};

}  // namespace airtime
