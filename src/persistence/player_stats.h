#pragma once
// One saved vehicle of the roster, and the roster list itself.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace airtime {

struct PlayerStats {
  std::string Name;  // empty when none
  bool Lock = true;  // true while the vehicle is not yet bought
  bool operator==(const PlayerStats&) const = default;
};

// The roster is one list object that several records may hold at once: the digest copy of the save
// record holds the live record's list, not a copy. Copying a PlayerList shares the list; a default-made
// PlayerList is a new empty list.
class PlayerList {
 public:
  PlayerList() : items_(std::make_shared<std::vector<PlayerStats>>()) {}
  explicit PlayerList(std::vector<PlayerStats> items)
      : items_(std::make_shared<std::vector<PlayerStats>>(std::move(items))) {}

  size_t size() const { return items_->size(); }
  bool empty() const { return items_->empty(); }
  PlayerStats& operator[](size_t i) { return (*items_)[i]; }
  const PlayerStats& operator[](size_t i) const { return (*items_)[i]; }
  void push_back(PlayerStats entry) { items_->push_back(std::move(entry)); }
  void reserve(size_t n) { items_->reserve(n); }
  void RemoveAt(size_t i) { items_->erase(items_->begin() + static_cast<std::ptrdiff_t>(i)); }
  auto begin() { return items_->begin(); }
  auto end() { return items_->end(); }
  auto begin() const { return items_->cbegin(); }
  auto end() const { return items_->cend(); }
  const std::vector<PlayerStats>& Items() const { return *items_; }

  // True when both hold the very same list object.
  bool SameListAs(const PlayerList& other) const { return items_ == other.items_; }
  // Equal entries, whether or not the list object is shared.
  bool operator==(const PlayerList& other) const { return *items_ == *other.items_; }

 private:
  std::shared_ptr<std::vector<PlayerStats>> items_;
};

}  // namespace airtime
