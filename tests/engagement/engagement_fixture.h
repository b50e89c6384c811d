#pragma once
// A headless engine with the UI model, a preferences store in a fresh data directory and a
// recording URL launcher, so no test starts a browser.

#include <memory>

#include "platform/core/time.h"
#include "platform/services/url_launcher.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preferences.h"
#include "tests/platform/present/present_fixture.h"

namespace airtime::testing {

class EngagementTest : public PresentTest {
 protected:
  EngagementTest() {
    DataDirectory::SetPath(dataDir.Path().string());
    Preferences::Reload();
    SetUrlLauncher(urls);
  }
  ~EngagementTest() override {
    SetUrlLauncher(nullptr);
    DataDirectory::SetPath("");
    Preferences::Reload();
  }

  // Runs frames until `seconds` more of game time have passed.
  void RunGameSeconds(double seconds) {
    double until = Time::GameTime() + seconds - 1e-9;
    while (Time::GameTime() < until) engine->RunFrame();
  }

  std::shared_ptr<RecordingLauncher> urls = std::make_shared<RecordingLauncher>();
};

}  // namespace airtime::testing
