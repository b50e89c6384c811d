#pragma once
// What goes out with every load: the targeting the game sets.

#include <optional>

namespace airtime::admob {

class AdRequest {
 public:
  class Builder {
   public:
    Builder& TagForChildDirectedTreatment(bool childDirected) {
      childDirected_ = childDirected;
      return *this;
    }
    AdRequest Build() const { return AdRequest(childDirected_); }

   private:
    std::optional<bool> childDirected_;
  };

  // Unset when the builder was never told; the network then applies its own default.
  std::optional<bool> ChildDirected() const { return childDirected_; }

 private:
  explicit AdRequest(std::optional<bool> childDirected) : childDirected_(childDirected) {}
  std::optional<bool> childDirected_;
};

}  // namespace airtime::admob
