/*
 * Gives each Object a table slot for its lifetime. The constructor reuses a freed slot or appends
 * one; the destructor empties it and advances its generation, so old handles fail even after
 * reuse.
 */
#include "platform/core/object.h"

#include <cassert>

namespace airtime {

std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
  static std::vector<Slot> slots(1);  // slot 0 stays unused so a zero handle is always empty
  return slots;
}

std::vector<uint32_t>& ObjectTable::FreeList() {
  static std::vector<uint32_t> free;
  return free;
}

size_t ObjectTable::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

Object::Object() {
  auto& slots = ObjectTable::Slots();
  auto& free = ObjectTable::FreeList();
  if (!free.empty()) {
    index_ = free.back();
    free.pop_back();
  } else {
    index_ = static_cast<uint32_t>(slots.size());
    slots.push_back({});
    // Growth may move the entries, so the pointer Resolve reads is refreshed here.
    ObjectTable::slots_ = slots.data();
    ObjectTable::size_ = slots.size();
  }
  slots[index_].target = this;
  generation_ = slots[index_].generation;
}

Object::~Object() {
  auto& slot = ObjectTable::Slots()[index_];
  assert(slot.target == this);
  slot.target = nullptr;
  // Zero means an empty Ref, so a wrapped counter skips it.
  if (++slot.generation == 0) slot.generation = 1;
  ObjectTable::FreeList().push_back(index_);
}

}  // namespace airtime
