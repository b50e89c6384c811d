#pragma once
// Turns icon buttons into store links: each button passes the id of the app to open.

#include <string>

#include "platform/core/component.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class CustomAdsManager final : public Component {
 public:
  static void Describe(TypeBuilder<CustomAdsManager>& t);
  const char* TypeName() const override { return "CustomAdsManager"; }

  // Opens the store's web page of app `str`. An id that would not make a safe address is refused
  // and logged by the URL opener.
  void OnIconClick(const std::string& str);
};

}  // namespace airtime
