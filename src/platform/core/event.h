#pragma once
// A list of calls run when something happens (a button click, a scene event). Calls bound in a
// scene file are kept apart from listeners added by code, so code can clear its own without
// touching what the scene bound. Everything runs in the order it was added.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace airtime {

class Event {
 public:
  using Call = std::function<void()>;
  using ListenerId = uint64_t;

  ListenerId AddListener(Call call);
  // A listener that belongs to `owner` (usually the component adding it), so that owner can later
  // remove its own listeners without touching those of other components or of the scene.
  ListenerId AddListener(Call call, const void* owner);
  void RemoveListener(ListenerId id);
  void RemoveListenersOf(const void* owner);
  // Removes every listener added by code; scene-bound calls stay.
  void RemoveAllListeners();
  // A call bound by a scene file; `description` ("MainMenu/Controller.PlayBtn()") is for messages.
  void AddSceneCall(Call call, std::string description);

  size_t ListenerCount() const;
  size_t SceneCallCount() const;
  std::vector<std::string> SceneCallDescriptions() const;

  // Runs scene calls and listeners in the order they were added. Calls added or removed while it
  // runs take effect from the next Invoke.
  void Invoke() const;

 private:
  struct Entry {
    Call call;
    ListenerId id;  // 0 for scene-bound calls
    std::string description;
    const void* owner = nullptr;
  };
  std::vector<Entry> entries_;
  ListenerId nextId_ = 1;
};

}  // namespace airtime
