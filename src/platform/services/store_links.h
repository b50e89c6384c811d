#pragma once
// The two forms of store address the game opens.

#include <string>
#include <string_view>

namespace airtime {

// The store application's link to an app's details page: "market://details?id=" + id.
std::string StoreAppLink(std::string_view appId);
// The store's web page of an app: "https://" + store host + "/store/apps/details?id=" + id.
std::string StoreWebPage(std::string_view appId, std::string_view storeHost);

}  // namespace airtime
