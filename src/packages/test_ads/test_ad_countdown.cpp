/*
 * Each Update takes the unscaled frame time off the remaining seconds and refreshes the label,
 * until the time runs out and the callback fires.
 */
#include "packages/test_ads/test_ad_countdown.h"

#include <cmath>
#include <string>

#include "platform/core/time.h"
#include "platform/present/ui/text.h"

namespace airtime::testads {

void TestAdCountdown::Start() { ShowRemaining(); }

void TestAdCountdown::Update() {
  if (elapsed_) return;
  remaining -= Time::UnscaledDeltaTime();
  if (remaining > 0) {
    ShowRemaining();
    return;
  }
  elapsed_ = true;
  if (Text* text = label.Get()) text->text = "Reward earned";
  if (onElapsed) onElapsed();
}

void TestAdCountdown::ShowRemaining() {
  // Rounds up: 4.2 seconds left shows 5, and the last fraction shows 1.
  if (Text* text = label.Get()) text->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining)));
}

}  // namespace airtime::testads
