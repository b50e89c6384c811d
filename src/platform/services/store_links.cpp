/*
 * Joins the store addresses from the app id and host exactly as given, without escaping or
 * checking them.
 */
#include "platform/services/store_links.h"

namespace airtime {

std::string StoreAppLink(std::string_view appId) { return "market://details?id=" + std::string(appId); }

std::string StoreWebPage(std::string_view appId, std::string_view storeHost) {
  return "https://" + std::string(storeHost) + "/store/apps/details?id=" + std::string(appId);
}

}  // namespace airtime
