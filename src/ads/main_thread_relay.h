#pragma once
// The ad SDKs raise their events on their own threads. Controllers handle them on the main thread
// only: the call is posted to the engine's dispatcher and dropped if the controller is gone by then.

#include <utility>

#include "platform/core/dispatcher.h"
#include "platform/core/object.h"

namespace airtime {

template <typename C, typename Call>
void RelayToMainThread(Ref<C> target, Call call) {
  MainThread::Post([target, call = std::move(call)]() mutable {
    if (C* c = target.Get()) call(*c);
  });
}

}  // namespace airtime
