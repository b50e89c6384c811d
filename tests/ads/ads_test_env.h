#pragma once
// A headless engine with both simulated ad networks set to deterministic behaviour: loads are filled
// at once, showings end at once with a chosen result, and the device is online unless a test says not.

#include <memory>

#include "packages/admob/ad_network.h"
#include "packages/placement/monetization.h"
#include "platform/services/application.h"
#include "platform/services/url_launcher.h"
#include "tests/support/test_env.h"

namespace airtime::testing {

class AdsTest : public EngineTest {
 protected:
  AdsTest();
  ~AdsTest() override;

  void SetReachable(bool reachable);
  void SetAdmob(double fillRate, admob::ShowResult result = admob::ShowResult::Finished);
  void SetPlacement(double fillRate, placement::ShowResult result = placement::ShowResult::Finished);

  // Lets both networks raise what they owe and runs frames until their events are handled on the
  // main thread and nothing new is owed.
  void Settle();
  // One frame (components start), then Settle.
  void StartAndSettle();

  std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();

 private:
  ScopedApplicationSettings settings_{ApplicationSettings{}};
};

}  // namespace airtime::testing
