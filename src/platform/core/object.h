#pragma once
// Base of everything a scene holds (scene objects and components), and weak handles to them.
// A handle is an index plus a generation into one process-wide table: once the target is
// destroyed the slot's generation moves on and every old handle reads as empty.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace airtime {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t HandleIndex() const { return index_; }
  uint32_t HandleGeneration() const { return generation_; }

 private:
  uint32_t index_;
  uint32_t generation_;
};

class ObjectTable {
 public:
  // Inline, as every handle read goes through it (a frame reads a few hundred).
  static Object* Resolve(uint32_t index, uint32_t generation) {
    if (index >= size_) return nullptr;
    const Slot& slot = slots_[index];
    return slot.generation == generation ? slot.target : nullptr;
  }
  static size_t LiveCount();

 private:
  friend class Object;
  struct Slot {
    Object* target = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeList();
  // Where Slots() keeps its entries, refreshed when it grows; plain pointers are set before any
  // constructor runs, so a handle read during start-up finds an empty table, not garbage.
  static inline const Slot* slots_ = nullptr;
  static inline size_t size_ = 0;
};

// A weak reference to a scene object or component. Empty when default-made or when the target is gone.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* target) {
    if (target) {
      index_ = target->HandleIndex();
      generation_ = target->HandleGeneration();
    }
  }
  template <typename U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(ObjectTable::Resolve(index_, generation_));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  void Reset() { index_ = 0, generation_ = 0; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0 is never a live generation
};

}  // namespace airtime
