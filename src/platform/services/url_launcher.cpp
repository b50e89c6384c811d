#include "platform/services/url_launcher.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cstring>
#include <thread>

#include "platform/core/log.h"

extern char** environ;

namespace airtime {
namespace {

std::shared_ptr<UrlLauncher>& Installed() {
  static std::shared_ptr<UrlLauncher> launcher;
  return launcher;
}

}  // namespace

bool XdgOpenLauncher::Launch(const std::string& url) {
#ifdef __EMSCRIPTEN__
  // In a web page the browser opens the address itself: a new tab that cannot reach back to the game.
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
  return true;
#else
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Error("Cannot open " + url + ": starting xdg-open failed: " + std::strerror(rc));
    return false;
  }
  // xdg-open returns once the browser has been handed the address; reap it off the main thread.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
#endif
}

UrlLauncher& CurrentUrlLauncher() {
  static XdgOpenLauncher xdg;
  auto& installed = Installed();
  return installed ? *installed : static_cast<UrlLauncher&>(xdg);
}

void SetUrlLauncher(std::shared_ptr<UrlLauncher> launcher) { Installed() = std::move(launcher); }

}  // namespace airtime
