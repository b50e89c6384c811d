/*
 * Keeps scene-bound calls and code-added listeners in one vector, so both kinds share one running
 * order, and tells them apart by id: 0 for scene calls, numbers from 1 up for listeners.
 */
#include "platform/core/event.h"

#include <algorithm>

namespace airtime {

Event::ListenerId Event::AddListener(Call call) {
  ListenerId id = nextId_++;
  entries_.push_back({std::move(call), id, {}});
  return id;
}

Event::ListenerId Event::AddListener(Call call, const void* owner) {
  ListenerId id = nextId_++;
  entries_.push_back({std::move(call), id, {}, owner});
  return id;
}

void Event::RemoveListenersOf(const void* owner) {
  if (!owner) return;
  std::erase_if(entries_, [&](const Entry& e) { return e.id != 0 && e.owner == owner; });
}

void Event::RemoveListener(ListenerId id) {
  // Scene calls carry id 0, so without this check an id of 0 would erase them all.
  if (id == 0) return;
  std::erase_if(entries_, [&](const Entry& e) { return e.id == id; });
}

void Event::RemoveAllListeners() {
  std::erase_if(entries_, [](const Entry& e) { return e.id != 0; });
}

void Event::AddSceneCall(Call call, std::string description) {
  entries_.push_back({std::move(call), 0, std::move(description)});
}

size_t Event::ListenerCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.id != 0; }));
}

size_t Event::SceneCallCount() const { return entries_.size() - ListenerCount(); }

std::vector<std::string> Event::SceneCallDescriptions() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_)
    if (e.id == 0) out.push_back(e.description);
  return out;
}

void Event::Invoke() const {
  // Running copies lets a call add or remove listeners without invalidating the loop; a listener
  // removed by an earlier call still runs this time.
  std::vector<Call> calls;
  calls.reserve(entries_.size());
  for (const Entry& e : entries_) calls.push_back(e.call);
  for (auto& call : calls)
    if (call) call();
}

}  // namespace airtime
