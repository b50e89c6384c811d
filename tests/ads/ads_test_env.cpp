/*
 * Gives the ad tests a known starting state and runs the engine until both simulated networks are
 * quiet. The networks and application settings are global, so the constructor sets them again for
 * each test.
 */
#include "tests/ads/ads_test_env.h"

namespace airtime::testing {

AdsTest::AdsTest() {
  admob::AdNetwork::Reset();
  placement::Monetization::Reset();
  SetAdmob(1.0);
  SetPlacement(1.0);
  SetReachable(true);
  SetUrlLauncher(launcher);
}

AdsTest::~AdsTest() {
  SetUrlLauncher(nullptr);
  admob::AdNetwork::Reset();
  placement::Monetization::Reset();
}

void AdsTest::SetReachable(bool reachable) {
  // Works on a copy of the current settings, so the other fields keep their values.
  ApplicationSettings s = Application::Settings();
  s.reachability = reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
  Application::Configure(s);
}

void AdsTest::SetAdmob(double fillRate, admob::ShowResult result) {
  admob::TestAdSettings s;
  // Zero times make loads and shows due at once, so Settle need not wait for the clock.
  s.loadDelaySeconds = 0;
  s.showSeconds = 0;
  s.fillRate = fillRate;
  s.showResult = result;
  admob::AdNetwork::Configure(s);
}

void AdsTest::SetPlacement(double fillRate, placement::ShowResult result) {
  placement::TestAdSettings s;
  s.loadDelaySeconds = 0;
  s.showSeconds = 0;
  s.retrySeconds = 0;
  s.fillRate = fillRate;
  s.showResult = result;
  placement::Monetization::Configure(s);
}

void AdsTest::Settle() {
  // A frame may run queued callbacks that start new loads, such as a retry, so both sides are
  // checked again after each one. The limit of 100 turns an endless chain of them into a failure.
  for (int i = 0; i < 100; ++i) {
    admob::AdNetwork::WaitIdle();
    placement::Monetization::WaitIdle();
    bool owed = admob::AdNetwork::HasDueWork() || placement::Monetization::HasDueWork();
    if (!owed && engine->Dispatcher().Pending() == 0) return;
    engine->RunFrame();
  }
  ADD_FAILURE() << "the ad networks did not settle";
}

void AdsTest::StartAndSettle() {
  // Before this frame the controllers have not started and may owe no work, so Settle alone could
  // return at once.
  engine->RunFrame();
  Settle();
}

}  // namespace airtime::testing
