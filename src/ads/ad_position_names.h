#pragma once
// Scene files name the first network's banner positions by member name ("Top", "BottomLeft"...).

#include "packages/admob/banner_view.h"
#include "platform/scene/enum_names.h"

template <>
struct airtime::EnumNames<airtime::admob::AdPosition> {
  using P = airtime::admob::AdPosition;
  static constexpr airtime::EnumName<P> kEntries[] = {
      {P::Top, "Top"},           {P::Bottom, "Bottom"},         {P::TopLeft, "TopLeft"},
      {P::TopRight, "TopRight"}, {P::BottomLeft, "BottomLeft"}, {P::BottomRight, "BottomRight"},
      {P::Center, "Center"}};
};
