#include "platform/services/reachability.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace airtime {

NetworkReachability CheckNetworkInterfaces() {
#ifdef __EMSCRIPTEN__
  // A web page sees no interfaces; the browser says whether it is online.
  // JavaScript inside: kept from the formatter, which would split === apart.
  // clang-format off
  int online = EM_ASM_INT({ return (typeof navigator === 'object' && navigator.onLine === false) ? 0 : 1; });
  // clang-format on
  return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
#else
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
    if (!it->ifa_addr) continue;
    int family = it->ifa_addr->sa_family;
    bool running = (it->ifa_flags & IFF_UP) && (it->ifa_flags & IFF_RUNNING);
    up = running && !(it->ifa_flags & IFF_LOOPBACK) && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
#endif
}

}  // namespace airtime
