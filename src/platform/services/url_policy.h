#pragma once
// Which addresses the game may open, decided before anything is started.
//
// Accepted: "https://host[:port][/path][?query][#fragment]" (and "http://" only when the
// settings allow it) with an ASCII host of letters, digits, '-' and '.', no user part, and a
// rest made only of URL characters (letters, digits and - . _ ~ / ? # [ ] @ & = + , % with '%'
// followed by two hex digits); and "market://details?id=<app id>" with an id of letters, digits,
// '.' and '_'. Everything else is refused: other schemes (file:, javascript:, smb:...), quotes,
// backslashes, shell metacharacters (; | ` $ < > ( ) { } ! * ' ^), whitespace and control
// characters, non-ASCII bytes, a leading '-', and anything longer than kMaxUrlLength.
// Where no store application is available, a market link becomes the store's web page.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/services/application_settings.h"

namespace airtime {

inline constexpr size_t kMaxUrlLength = 2048;

struct UrlDecision {
  bool allowed = false;
  std::string url;     // what to launch when allowed (a market link may have become a web page)
  std::string reason;  // why it was refused, for the log
};

UrlDecision CheckUrl(std::string_view url, const ApplicationSettings& settings);

}  // namespace airtime
