/*
 * Keeps a running byte total and its peak for each kind in atomics, so several threads can add and
 * read without a lock.
 */
#include "platform/present/render/asset_memory.h"

namespace airtime {
namespace {

struct Counter {
  std::atomic<int64_t> current{0};
  std::atomic<int64_t> peak{0};
};

Counter& CounterOf(AssetMemory::Kind kind) {
  static Counter counters[AssetMemory::kKinds];
  return counters[kind];
}

}  // namespace

void AssetMemory::Add(Kind kind, int64_t bytes) {
  Counter& c = CounterOf(kind);
  // fetch_add returns the old total, so bytes is added again to get this call's own result.
  int64_t now = c.current.fetch_add(bytes) + bytes;
  int64_t peak = c.peak.load();
  // A failed exchange reloads peak, so the loop also stops once another thread has stored a higher
  // one.
  while (now > peak && !c.peak.compare_exchange_weak(peak, now)) {
  }
}

int64_t AssetMemory::Current(Kind kind) { return CounterOf(kind).current.load(); }
int64_t AssetMemory::Peak(Kind kind) { return CounterOf(kind).peak.load(); }

const char* AssetMemory::Name(Kind kind) {
  static const char* const kNames[] = {"cpu_textures", "cpu_meshes", "gl_textures", "gl_meshes"};
  return kNames[kind];
}

}  // namespace airtime
