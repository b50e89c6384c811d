#pragma once
// Application services the game reaches through the engine: platform test, application
// identifier, opening a URL, quitting, network reachability and keeping the screen awake.
// Main thread only.

#include <string>
#include <string_view>

#include "platform/services/application_settings.h"

namespace airtime {

class Application {
 public:
  static const ApplicationSettings& Settings();
  static void Configure(ApplicationSettings settings);

  // Desktop in this build unless the settings say otherwise.
  static PlatformKind Platform();
  static bool IsHandheld() { return Platform() == PlatformKind::Handheld; }
  static const std::string& Identifier();

  // Checks `url` (see url_policy.h) and hands it to the URL launcher. A refused address is logged
  // as an error naming the reason and nothing is started. Returns whether it was handed over.
  static bool OpenURL(std::string_view url);

  // Asks the running engine to stop after this frame; logged and ignored when no engine runs.
  static void Quit();

  // The settings' value when set, else AIRTIME_REACHABILITY (online|offline) when set, else the
  // machine's network interfaces.
  static NetworkReachability InternetReachability();
  static bool IsReachable() { return InternetReachability() != NetworkReachability::NotReachable; }

  // State only: the front end reads it and keeps the display from blanking.
  static void SetScreenNeverSleeps(bool neverSleep);
  static bool ScreenNeverSleeps();
};

// Installs settings for a scope and restores the previous ones after (tests).
class ScopedApplicationSettings {
 public:
  explicit ScopedApplicationSettings(ApplicationSettings settings);
  ~ScopedApplicationSettings();
  ScopedApplicationSettings(const ScopedApplicationSettings&) = delete;
  ScopedApplicationSettings& operator=(const ScopedApplicationSettings&) = delete;

 private:
  ApplicationSettings previous_;
};

}  // namespace airtime
