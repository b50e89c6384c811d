/*
 * Answers what the game asks about its platform, identity and network from one process-wide
 * settings object, which Configure replaces whole. Optional settings win over anything detected.
 * An address to open goes through CheckUrl first, and only the form that check returns reaches the
 * launcher; a quit is passed on to the engine as a request. The screen flag is kept apart from the
 * settings, so replacing them leaves it as it was.
 */
#include "platform/services/application.h"

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/reachability.h"
#include "platform/services/url_launcher.h"
#include "platform/services/url_policy.h"

namespace airtime {
namespace {

// Built on first use. Configure assigns into this same object, so a reference taken earlier from
// Settings() shows the new values.
ApplicationSettings& Current() {
  static ApplicationSettings settings;
  return settings;
}

std::atomic<bool> g_screenNeverSleeps{false};

// AIRTIME_REACHABILITY=online|offline pins what the game sees, so a run under CI does not depend on
// the machine's network. Anything else is reported once and the real check is used.
std::optional<NetworkReachability> ReachabilityFromEnvironment() {
  // Read once per process: later changes to the variable are not seen, and the warning below comes
  // at most once.
  static const std::optional<NetworkReachability> pinned = []() -> std::optional<NetworkReachability> {
    const char* value = std::getenv("AIRTIME_REACHABILITY");
    if (!value || !*value) return std::nullopt;
    std::string_view v(value);
    if (v == "online") return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (v == "offline") return NetworkReachability::NotReachable;
    Log::Warning("AIRTIME_REACHABILITY='" + std::string(v) + "' is not online or offline; checking the network");
    return std::nullopt;
  }();
  return pinned;
}

}  // namespace

const ApplicationSettings& Application::Settings() { return Current(); }
void Application::Configure(ApplicationSettings settings) { Current() = std::move(settings); }

PlatformKind Application::Platform() { return Current().platform.value_or(PlatformKind::Desktop); }

const std::string& Application::Identifier() { return Current().identifier; }

bool Application::OpenURL(std::string_view url) {
  UrlDecision decision = CheckUrl(url, Current());
  if (!decision.allowed) {
    // The address may be hostile: log a bounded, printable excerpt of it only.
    std::string shown;
    for (char c : url.substr(0, 80)) {
      auto b = static_cast<unsigned char>(c);
      shown += (b < 0x20 || b >= 0x7F) ? '?' : c;
    }
    if (url.size() > 80) shown += "...";
    Log::Error("Refused to open URL \"" + shown + "\": " + decision.reason);
    return false;
  }
  return CurrentUrlLauncher().Launch(decision.url);
}

void Application::Quit() {
  if (Engine* engine = Engine::CurrentOrNull()) {
    engine->RequestQuit();
    return;
  }
  Log::Warning("Quit requested with no engine running; ignored");
}

NetworkReachability Application::InternetReachability() {
  if (Current().reachability) return *Current().reachability;
  if (auto pinned = ReachabilityFromEnvironment()) return *pinned;
  return CheckNetworkInterfaces();
}

void Application::SetScreenNeverSleeps(bool neverSleep) { g_screenNeverSleeps = neverSleep; }
bool Application::ScreenNeverSleeps() { return g_screenNeverSleeps; }

// The initializer list copies the old settings before the body overwrites them. Nested scopes must
// end in reverse order, or an outer one's settings come back too early.
ScopedApplicationSettings::ScopedApplicationSettings(ApplicationSettings settings)
    : previous_(Application::Settings()) {
  Application::Configure(std::move(settings));
}

ScopedApplicationSettings::~ScopedApplicationSettings() { Application::Configure(std::move(previous_)); }

}  // namespace airtime
