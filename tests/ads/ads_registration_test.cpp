/*
 * Registers the ads components in a fresh registry and looks up by name the fields and operations
 * that scenes refer to. The names are plain strings, so a rename would still compile, and this
 * test is what notices it.
 */
#include <gtest/gtest.h>

#include "ads/register_ads_components.h"
#include "platform/scene/component_registry.h"

namespace airtime {
namespace {

TEST(AdsRegistration, ScenesCanConfigureTheControllersAndBindThePanels) {
  ComponentRegistry registry;
  RegisterAdsComponents(registry);
  RegisterAdsPanelComponents(registry);

  const ComponentType* admob = registry.Find("AdmobAdsController");
  // A missing type ends the test before its pointer is used, while missing fields are only
  // expectations, so one run reports them all.
  ASSERT_NE(admob, nullptr);
  for (const char* field : {"bannerAndroidID", "interstitialAndroidID", "rewardedVideoAndroidID", "bannerPosition"})
    EXPECT_NE(admob->config.FindField(field), nullptr) << field;
  const FieldDesc* position = admob->config.FindField("bannerPosition");
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->type->enumEntries.size(), 7u);

  const ComponentType* second = registry.Find("PlacementAdsController");
  ASSERT_NE(second, nullptr);
  for (const char* field : {"gameId", "interstitialPlacementId", "rewardedVideoPlacementId", "isTestMode"})
    EXPECT_NE(second->config.FindField(field), nullptr) << field;

  const ComponentType* wall = registry.Find("Quon_OfferWall");
  ASSERT_NE(wall, nullptr);
  EXPECT_NE(wall->config.FindField("OfferWall"), nullptr);
  EXPECT_NE(wall->config.FindOperation("ShowRewardedVideo"), nullptr);

  const ComponentType* icons = registry.Find("CustomAdsManager");
  ASSERT_NE(icons, nullptr);
  const OperationDesc* click = icons->config.FindOperation("OnIconClick");
  ASSERT_NE(click, nullptr);
  // The argument kind is checked as well, since an operation of the same name with another kind
  // would still be found.
  EXPECT_EQ(click->arg, ArgKind::String);
}

}  // namespace
}  // namespace airtime
