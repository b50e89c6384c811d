#pragma once
// Delayed and repeating calls of a component's operations, in game time.

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace airtime {

class Component;

class InvokeScheduler {
 public:
  // rate <= 0 means a single call after `delay`.
  void Add(Component& owner, std::string name, double now, double delay, double rate, std::function<void()> call);
  void Cancel(const Component& owner);
  void Cancel(const Component& owner, std::string_view name);
  bool IsInvoking(const Component& owner, std::string_view name) const;
  // Fires every call that is due at `now`, earliest first; calls added meanwhile wait for the next run.
  // Inline: most frames nothing is due, and the earliest due time answers that without a scan.
  void RunDue(double now) {
    if (now + kTimeEpsilon >= earliestDue_) RunDueEntries(now);
  }
  size_t Count() const;

 private:
  struct Entry {
    Ref<Component> owner;
    const Component* ownerKey;
    std::string name;
    double start;  // game time of the first call
    double rate;
    int64_t fired = 0;
    std::function<void()> call;
    bool cancelled = false;
    uint64_t order;  // insertion order breaks ties between calls due at the same time

    // Computed from the start and the count, never by adding up intervals, so it does not drift.
    double Due() const { return start + (rate > 0 ? rate * static_cast<double>(fired) : 0.0); }
  };
  static constexpr double kTimeEpsilon = 1e-7;
  void RunDueEntries(double now);
  void Compact();

  std::vector<Entry> entries_;
  // No entry is due before this; cancelling leaves it early, which only costs a scan.
  double earliestDue_ = std::numeric_limits<double>::infinity();
  uint64_t nextOrder_ = 0;
  int depth_ = 0;
};

}  // namespace airtime
