/*
 * Holds delayed and repeating calls and fires the due ones by due time, then insertion order. Add
 * appends an entry and lowers the cached earliest due time, which RunDue checks before it enters
 * RunDueEntries. Cancelling only marks entries; Compact erases marked and ownerless ones once no
 * run is in progress, so a callback may add or cancel calls freely.
 */
#include "platform/core/invoke_scheduler.h"

#include <algorithm>

#include "platform/core/component.h"

namespace airtime {
namespace {
// A repeating call with a tiny interval could otherwise spin forever in one frame.
constexpr int kMaxCallsPerEntryPerRun = 1000;
}  // namespace

void InvokeScheduler::Add(Component& owner, std::string name, double now, double delay, double rate,
                          std::function<void()> call) {
  // A negative delay counts as zero. With now 10, delay 2 and rate 0.5 the call is due at 12,
  // 12.5, 13 and so on.
  entries_.push_back({Ref<Component>(&owner), &owner, std::move(name), now + std::max(0.0, delay), rate, 0,
                      std::move(call), false, nextOrder_++});
  earliestDue_ = std::min(earliestDue_, entries_.back().Due());
}

void InvokeScheduler::Cancel(const Component& owner) {
  for (Entry& e : entries_)
    if (e.ownerKey == &owner) e.cancelled = true;
  if (depth_ == 0) Compact();
}

void InvokeScheduler::Cancel(const Component& owner, std::string_view name) {
  for (Entry& e : entries_)
    if (e.ownerKey == &owner && e.name == name) e.cancelled = true;
  if (depth_ == 0) Compact();
}

bool InvokeScheduler::IsInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return !e.cancelled && e.ownerKey == &owner && e.name == name; });
}

void InvokeScheduler::RunDueEntries(double now) {
  ++depth_;
  // Entries added by a callback land past this limit, and nothing is erased during a run, so
  // indices below it stay valid.
  size_t limit = entries_.size();
  for (int guard = 0;; ++guard) {
    // Pick the earliest due entry among those that existed when the run began.
    size_t best = limit;
    for (size_t i = 0; i < limit; ++i) {
      const Entry& e = entries_[i];
      if (e.cancelled || !e.owner) continue;
      if (e.Due() > now + kTimeEpsilon) continue;
      if (best == limit || e.Due() < entries_[best].Due() ||
          (e.Due() == entries_[best].Due() && e.order < entries_[best].order))
        best = i;
    }
    // The guard is shared by the whole run: two entries allow 3001 calls, and whatever is still
    // due waits for the next run.
    if (best == limit || guard > kMaxCallsPerEntryPerRun * static_cast<int>(limit + 1)) break;
    Entry& e = entries_[best];
    // Counted and, for a single call, cancelled before the call, so a nested run cannot fire it
    // again.
    ++e.fired;
    if (e.rate <= 0) e.cancelled = true;
    std::function<void()> call = e.call;  // the entry may move if the call adds new ones
    call();
  }
  --depth_;
  if (depth_ > 0) return;
  Compact();
  earliestDue_ = std::numeric_limits<double>::infinity();
  for (const Entry& e : entries_) earliestDue_ = std::min(earliestDue_, e.Due());
}

void InvokeScheduler::Compact() {
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled || !e.owner; }),
      entries_.end());
}

size_t InvokeScheduler::Count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled && e.owner; }));
}

}  // namespace airtime
