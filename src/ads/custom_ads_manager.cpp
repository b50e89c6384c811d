/*
 * Builds a store page address from the id a button passes and the store host in the application
 * settings, then has the platform open it.
 */
#include "ads/custom_ads_manager.h"

#include "platform/scene/reflection.h"
#include "platform/services/application.h"
#include "platform/services/store_links.h"

namespace airtime {

void CustomAdsManager::Describe(TypeBuilder<CustomAdsManager>& t) {
  t.Operation("OnIconClick", &CustomAdsManager::OnIconClick);
}

void CustomAdsManager::OnIconClick(const std::string& str) {
  Application::OpenURL(StoreWebPage(str, Application::Settings().storeHost));
}

}  // namespace airtime
