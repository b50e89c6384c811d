#include "platform/storage/web_storage.h"

#include <emscripten/emscripten.h>

#include "platform/core/log.h"

namespace airtime {
namespace {

// Wraps the file system's write, rename and delete operations; a change below the folder marks it
// dirty and queues one copy after the current call stack (a whole atomic write is one copy). One
// copy runs at a time; changes made during it queue the next.
// JavaScript inside: clang-format would break its strict equality signs apart.
// clang-format off
EM_JS(int, airtime_storage_attach, (const char* dir), {
  var root = UTF8ToString(dir);
  while (root.length > 1 && root.charAt(root.length - 1) === '/') root = root.slice(0, -1);
  var node;
  try {
    node = FS.lookupPath(root).node;
  } catch (e) {
    return 0;
  }
  if (!node.mount || node.mount.type !== IDBFS || node.mount.mountpoint !== root) return 0;
  if (Module.airtimeStorage) return 1;
  var state = {root: root, dirty: false, running: false, queued: false, syncs: 0, lastError: null};
  Module.airtimeStorage = state;
  var inside = function(path) {
    return typeof path === 'string' && (path === root || path.indexOf(root + '/') === 0);
  };
  var run = function() {
    state.queued = false;
    if (state.running || !state.dirty) return;
    state.dirty = false;
    state.running = true;
    FS.syncfs(false, function(err) {
      state.running = false;
      if (err) { state.lastError = String(err); console.error('Storage: saving to IndexedDB failed: ' + err); }
      else state.syncs++;
      if (state.dirty) later();
    });
  };
  var later = function() { if (!state.queued) { state.queued = true; setTimeout(run, 0); } };
  state.changed = function() { state.dirty = true; later(); };
  state.now = function() { if (state.dirty) run(); };
  var wrap = function(name, pathOf) {
    var original = FS[name];
    FS[name] = function() {
      var result = original.apply(FS, arguments);
      if (inside(pathOf.apply(null, arguments))) state.changed();
      return result;
    };
  };
  wrap('write', function(stream) { return stream && stream.path; });
  wrap('rename', function(from, to) { return inside(from) ? from : to; });
  wrap('unlink', function(path) { return FS.absolutePath ? FS.absolutePath(path) : path; });
  wrap('rmdir', function(path) { return path; });
  wrap('mkdir', function(path) { return path; });
  wrap('truncate', function(path) { return path; });
  return 1;
});

EM_JS(void, airtime_storage_now, (), {
  if (Module.airtimeStorage) Module.airtimeStorage.now();
});

EM_JS(int, airtime_storage_syncs, (), {
  return Module.airtimeStorage ? Module.airtimeStorage.syncs : 0;
});

EM_JS(int, airtime_storage_pending, (), {
  var s = Module.airtimeStorage;
  return s && (s.dirty || s.running || s.queued) ? 1 : 0;
});
// clang-format on

}  // namespace

bool WebStorage::Attach(const std::string& directory) {
  if (airtime_storage_attach(directory.c_str())) return true;
  Log::Warning("Storage: " + directory +
               " is not kept in the browser's IndexedDB; progress lasts only while the page is open");
  return false;
}

void WebStorage::SyncNow() { airtime_storage_now(); }
int WebStorage::CompletedSyncs() { return airtime_storage_syncs(); }
bool WebStorage::SyncPending() { return airtime_storage_pending() != 0; }

}  // namespace airtime
