#pragma once
// The real network check behind Application::InternetReachability.

#include "platform/services/application_settings.h"

namespace airtime {

// Local area network when an interface other than loopback is up and running with an IPv4 or
// IPv6 address (getifaddrs); otherwise not reachable. A desktop has no carrier data network.
NetworkReachability CheckNetworkInterfaces();

}  // namespace airtime
