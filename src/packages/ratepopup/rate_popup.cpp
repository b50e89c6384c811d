/*
 * Decides whether the rating prompt may appear and records the outcome in the preferences store.
 * Show passes the checks in IsDue, restarts the stored counters, then creates the dialog in the
 * active scene and keeps it in gOpen. The player's answer comes back through Choose, which clears
 * gOpen, stores a final answer and closes the dialog.
 */
#include "packages/ratepopup/rate_popup.h"

#include <chrono>

#include "packages/ratepopup/rate_popup_dialog.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/application.h"
#include "platform/services/store_links.h"
#include "platform/storage/preferences.h"

namespace airtime {
namespace {

RatePopupSettings& CurrentSettings() {
  static RatePopupSettings settings;
  return settings;
}

// An empty function means the system clock; NowMinutes tests for that on every call.
std::function<int64_t()>& Clock() {
  static std::function<int64_t()> clock;
  return clock;
}

Ref<RatePopupDialog> gOpen;

int NowMinutes() {
  int64_t seconds =
      Clock() ? Clock()()
              : std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count();
  // Whole minutes, rounded down: 119 seconds gives 1.
  return static_cast<int>(seconds / 60);
}

void OpenStorePage() {
  const std::string& url = CurrentSettings().storeUrl;
  Application::OpenURL(url.empty() ? StoreAppLink(Application::Identifier()) : url);
}

}  // namespace

void RatePopup::Configure(RatePopupSettings settings) { CurrentSettings() = std::move(settings); }
const RatePopupSettings& RatePopup::Settings() { return CurrentSettings(); }
void RatePopup::SetClock(std::function<int64_t()> nowSeconds) { Clock() = std::move(nowSeconds); }

int RatePopup::CustomEventCount() { return Preferences::GetInt(kEventsKey); }

void RatePopup::CountCustomEvent() {
  Preferences::SetInt(kEventsKey, CustomEventCount() + 1);
  Preferences::Save();
}

bool RatePopup::IsDue() {
  if (Preferences::GetInt(kDoneKey) != 0) return false;
  if (CustomEventCount() < CurrentSettings().minCustomEvents) return false;
  // A popup that has never been shown has no interval to wait out, so enough events alone make it
  // due.
  if (!Preferences::HasKey(kLastShownKey)) return true;
  // A clock set back (or a hand-edited value in the future) waits a full interval from now.
  int since = NowMinutes() - Preferences::GetInt(kLastShownKey);
  return since >= CurrentSettings().minMinutesBetweenPrompts;
}

bool RatePopup::IsOpen() { return static_cast<bool>(gOpen); }

bool RatePopup::Show(std::function<void()> onClosed) {
  if (IsOpen() || !IsDue()) return false;
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) {
    Log::Error("The rate popup cannot open while no engine is running");
    return false;
  }
  // Stored at showing rather than at answering, so a popup that goes away unanswered still
  // restarts the interval and the event count.
  Preferences::SetInt(kLastShownKey, NowMinutes());
  Preferences::SetInt(kEventsKey, 0);
  Preferences::Save();
  GameObject* object = engine->Scenes().ActiveScene().CreateObject("RatePopup");
  gOpen = Ref<RatePopupDialog>(object->AddComponent<RatePopupDialog>(std::move(onClosed)));
  return true;
}

void RatePopup::Choose(RatePopupChoice choice) {
  RatePopupDialog* dialog = gOpen.Get();
  if (!dialog) return;
  // Cleared before Close, because Close runs the caller's callback: there IsOpen is already false,
  // and a repeated Choose returns at the check above.
  gOpen.Reset();
  if (choice != RatePopupChoice::Later) {
    Preferences::SetInt(kDoneKey, 1);
    Preferences::Save();
  }
  if (choice == RatePopupChoice::Rate) OpenStorePage();
  dialog->Close();
}

}  // namespace airtime
