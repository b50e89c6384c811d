#pragma once
// What the cross promotion shows: the publishers whose game lists ship with the game, the two panel
// layouts, and one promoted game as read from a publisher file.

#include <cstdint>
#include <string>

#include "platform/present/ui/sprite.h"
#include "platform/scene/enum_names.h"

namespace airtime {

// The value's name is part of the resource paths of the publisher's file and icons.
enum class Developers : int32_t {
  Halvenor = 0,
  Quillet = 1,
  Mistrale = 2,
  Dunmark = 3,
  Pellory = 4,
};

enum class Promo : int32_t {
  Banner = 0,  // icon and name
  Frame = 1,   // icon only
};

struct Games {
  Games(std::string name_c, SpritePtr icon_c, std::string bundleid_c, std::string appid_c)
      : Name(std::move(name_c)), Icon(std::move(icon_c)), BundleID(std::move(bundleid_c)), AppID(std::move(appid_c)) {}

  std::string Name;
  SpritePtr Icon;        // empty when the icon resource is missing
  std::string BundleID;  // store id: the store link and the icon's resource name
  std::string AppID;     // kept with the game, not used
};

// The name of a publisher as it appears in resource paths ("Halvenor").
std::string DeveloperName(Developers developer);

}  // namespace airtime

template <>
struct airtime::EnumNames<airtime::Developers> {
  static constexpr airtime::EnumName<airtime::Developers> kEntries[] = {{airtime::Developers::Halvenor, "Halvenor"},
                                                                        {airtime::Developers::Quillet, "Quillet"},
                                                                        {airtime::Developers::Mistrale, "Mistrale"},
                                                                        {airtime::Developers::Dunmark, "Dunmark"},
                                                                        {airtime::Developers::Pellory, "Pellory"}};
};
template <>
struct airtime::EnumNames<airtime::Promo> {
  static constexpr airtime::EnumName<airtime::Promo> kEntries[] = {{airtime::Promo::Banner, "Banner"},
                                                                   {airtime::Promo::Frame, "Frame"}};
};
