#pragma once
// Starts the program that opens an address. The real one spawns xdg-open; tests install a
// recording launcher so no process is started.

#include <memory>
#include <string>
#include <vector>

namespace airtime {

class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // `url` has already passed CheckUrl. Returns whether the opener was started.
  virtual bool Launch(const std::string& url) = 0;
};

// posix_spawnp("xdg-open", {"xdg-open", url}): no shell, the address is one argument.
// The child is reaped in the background so no zombie stays behind.
class XdgOpenLauncher final : public UrlLauncher {
 public:
  bool Launch(const std::string& url) override;
};

// Keeps every address it is given, starts nothing.
class RecordingLauncher final : public UrlLauncher {
 public:
  bool Launch(const std::string& url) override {
    launched.push_back(url);
    return true;
  }
  std::vector<std::string> launched;
};

// The launcher Application::OpenURL uses; XdgOpenLauncher until another is installed.
UrlLauncher& CurrentUrlLauncher();
// Installs `launcher` (null: back to xdg-open). Main thread only.
void SetUrlLauncher(std::shared_ptr<UrlLauncher> launcher);

}  // namespace airtime
