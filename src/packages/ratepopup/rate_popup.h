#pragma once
// The rate-the-game popup. The game counts custom events (moments a player enjoys: entering the
// menu, winning a level) and asks the popup to show itself; the popup alone decides whether it is
// due. It is due when
//   - the player has never chosen "Rate" or "Never",
//   - at least `minCustomEvents` events were counted since it last showed, and
//   - it has not shown in the last `minMinutesBetweenPrompts` (once a day by default).
// Its counters live in the preferences store and are saved at once. "Rate" opens the store page
// of this game through the application's URL opener.
//
//   RatePopup::CountCustomEvent();
//   RatePopup::Show([self = Ref<Quon_MainMenu>(this)] { if (self) self->PopupClosedMethod(); });

#include <cstdint>
#include <functional>
#include <string>

namespace airtime {

enum class RatePopupChoice {
  Rate,   // opens the store page; the popup never shows again
  Later,  // closes; offered again once the conditions hold again
  Never,  // closes; the popup never shows again
};

struct RatePopupSettings {
  int minCustomEvents = 3;
  int minMinutesBetweenPrompts = 24 * 60;
  float headlessCloseSeconds = 0.5f;  // real seconds before a headless popup dismisses itself
  std::string storeUrl;               // empty: the store link of the application identifier
  std::string title = "Enjoying Airtime?";
  std::string message = "If you like the game, please take a moment to rate it.";
  std::string rateLabel = "Rate now";
  std::string laterLabel = "Later";
  std::string neverLabel = "No, thanks";
};

class RatePopup {
 public:
  static constexpr const char* kEventsKey = "RatePopupEvents";        // events counted since the last showing
  static constexpr const char* kLastShownKey = "RatePopupLastShown";  // minutes since 1970 (UTC)
  static constexpr const char* kDoneKey = "RatePopupDone";            // 1 after "Rate" or "Never"

  static void Configure(RatePopupSettings settings);
  static const RatePopupSettings& Settings();
  // Seconds since 1970 (UTC); null goes back to the system clock. Tests pin the day with it.
  static void SetClock(std::function<int64_t()> nowSeconds);

  // Counts one custom event.
  static void CountCustomEvent();
  // Opens the popup when it is due and returns whether it did. `onClosed` runs once, on the main
  // thread, when the opened popup closes; it does not run when the popup did not open, nor when
  // the popup's scene is unloaded while it is open.
  static bool Show(std::function<void()> onClosed);
  static bool IsDue();
  static bool IsOpen();
  // The player's answer to the open popup (its buttons call this); nothing when none is open.
  static void Choose(RatePopupChoice choice);

  static int CustomEventCount();
};

}  // namespace airtime
