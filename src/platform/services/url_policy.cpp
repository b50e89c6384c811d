/*
 * Decides whether an address may be opened, and in which form, without starting anything. CheckUrl
 * first screens the length and the characters of the whole text, then splits off the scheme and
 * lets it choose the rules: web addresses go on to CheckWebAddress, market links have their app id
 * checked. The first rule broken ends the check with its reason.
 */
#include "platform/services/url_policy.h"

#include <cctype>

#include "platform/services/store_links.h"

namespace airtime {
namespace {

constexpr std::string_view kMarketDetails = "market://details?id=";

// The cast matters: isalnum and isxdigit are undefined for negative values other than EOF, and a
// plain char can be negative.
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Characters that may appear after the host. Everything a shell or a desktop launcher could give a
// meaning to is missing on purpose, even where URLs would allow it.
bool IsUrlChar(char c) {
  if (IsAlnum(c)) return true;
  switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case '/':
    case '?':
    case '#':
    case '[':
    case ']':
    case '@':
    case '&':
    case '=':
    case '+':
    case ',':
    case '%':
    case ':':
      return true;
    default:
      return false;
  }
}

bool IsHostChar(char c) { return IsAlnum(c) || c == '-' || c == '.'; }

// An app id as the store writes them: "com.maker.game".
bool IsAppId(std::string_view id) {
  if (id.empty() || id.size() > 255) return false;
  for (char c : id)
    if (!IsAlnum(c) && c != '.' && c != '_') return false;
  return true;
}

UrlDecision Refuse(std::string reason) { return {false, {}, std::move(reason)}; }

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The part after "scheme://": host, optional port, then the rest.
UrlDecision CheckWebAddress(std::string_view url, size_t authorityStart) {
  size_t end = url.find_first_of("/?#", authorityStart);
  if (end == std::string_view::npos) end = url.size();
  std::string_view authority = url.substr(authorityStart, end - authorityStart);
  if (authority.find('@') != std::string_view::npos) return Refuse("it carries a user name");
  std::string_view host = authority;
  // Splitting at the first ':' puts a second one into the port, where the digit test refuses it;
  // "[::1]" fails this way with the port ":1]".
  size_t colon = authority.find(':');
  if (colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    std::string_view port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5) return Refuse("its port is not a number");
    for (char c : port)
      if (!std::isdigit(static_cast<unsigned char>(c))) return Refuse("its port is not a number");
  }
  if (host.empty()) return Refuse("it has no host");
  for (char c : host)
    if (!IsHostChar(c)) return Refuse("its host has a character other than letters, digits, '-' and '.'");
  if (host.front() == '-' || host.front() == '.') return Refuse("its host starts with '-' or '.'");
  for (size_t i = end; i < url.size(); ++i)
    if (url[i] == '%' && !(i + 2 < url.size() && IsHex(url[i + 1]) && IsHex(url[i + 2])))
      return Refuse("it has a '%' that is not followed by two hex digits");
  return {true, std::string(url), {}};
}

}  // namespace

UrlDecision CheckUrl(std::string_view url, const ApplicationSettings& settings) {
  if (url.empty()) return Refuse("it is empty");
  if (url.size() > kMaxUrlLength)
    return Refuse("it is " + std::to_string(url.size()) + " characters long, over the limit of " +
                  std::to_string(kMaxUrlLength));
  if (url.front() == '-') return Refuse("it starts with '-'");
  for (char c : url) {
    auto b = static_cast<unsigned char>(c);
    // Bytes that would not print are refused by these tests first, so the reason built from c
    // below holds a visible character.
    if (b >= 0x80) return Refuse("it has a non-ASCII character");
    if (b < 0x20 || b == 0x7F) return Refuse("it has a control character");
    if (c == ' ') return Refuse("it has a space");
    if (!IsUrlChar(c)) return Refuse(std::string("it has the character '") + c + "'");
  }
  size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return Refuse("it has no scheme://");
  std::string scheme = Lower(url.substr(0, schemeEnd));
  if (scheme == "https") return CheckWebAddress(url, schemeEnd + 3);
  if (scheme == "http") {
    if (!settings.allowHttp) return Refuse("plain http: is not allowed");
    return CheckWebAddress(url, schemeEnd + 3);
  }
  if (scheme == "market") {
    if (url.substr(0, kMarketDetails.size()) != kMarketDetails)
      return Refuse("only market://details?id=<app id> store links are allowed");
    // The id is everything after the prefix, so an extra parameter such as "&x=1" becomes part of
    // it and is refused for its '&'.
    std::string_view id = url.substr(kMarketDetails.size());
    if (!IsAppId(id)) return Refuse("its app id is not letters, digits, '.' and '_'");
    // A desktop has no store application: send the player to the store's web page instead.
    if (!settings.storeAppAvailable) {
      // The built address starts with https, so the inner call cannot come back to this branch. It
      // also puts the store host setting through the same checks.
      UrlDecision web = CheckUrl(StoreWebPage(id, settings.storeHost), settings);
      if (!web.allowed) web.reason = "the store host setting is not a valid host: " + web.reason;
      return web;
    }
    return {true, std::string(url), {}};
  }
  return Refuse("the scheme \"" + scheme + ":\" is not allowed");
}

}  // namespace airtime
