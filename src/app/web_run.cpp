// The windowed run in a web page (the browser build's WindowedRun): the page's canvas on the engine,
// frames on the browser's display refresh, the data directory kept on IndexedDB.

#include <memory>

#include "app/windowed_run.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/present/web/web_console_sink.h"
#include "platform/present/web/web_front_end.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preferences.h"
#include "platform/storage/web_storage.h"

namespace airtime {
namespace {

// Every line of the run, headless or not, reaches the console at its level from the first one on.
const bool kConsoleLog = (Log::AddSink(std::make_shared<WebConsoleSink>()), true);

// A page can be closed at any time without notice: what the game owes its files is written when
// the page is hidden, and copied to IndexedDB at once.
void HandOverFiles(Engine& engine) {
  engine.Dispatcher().Drain();
  Preferences::SaveIfChanged();
  WebStorage::SyncNow();
}

}  // namespace

bool WindowSystemAvailable() { return true; }

bool WindowedRun::Open(Engine& engine, const CommandLine& options) {
  WebStorage::Attach(DataDirectory::Path());
  present_ = InstallWebPresent(engine);
  if (!present_.frontEnd) {
    Log::Error("Window: the page cannot show the game (it needs WebGL 2)");
    return false;
  }
  return true;
}

int WindowedRun::Run(Engine& engine, const CommandLine& options) {
  if (!present_.frontEnd) return 1;
  if (!options.screenshot.empty())
    Log::Warning("Screenshot: the page is the screenshot in a browser; --screenshot is ignored");
  WebLoop loop;
  loop.done = [frames = options.frames, seconds = options.seconds](Engine& e, long done) {
    return (frames >= 0 && done >= frames) || (seconds >= 0 && e.Clock().realTime + 1e-9 >= seconds);
  };
  loop.hidden = [&engine] { HandOverFiles(engine); };
  loop.finished = [&engine] { HandOverFiles(engine); };
  RunWebLoop(engine, std::move(loop));
  return 0;
}

}  // namespace airtime
