// Any text as an address to open, under each combination of the settings: whatever is allowed is
// a well-formed https (or, when allowed, http or store) address made only of safe characters.

#include <cctype>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/services/url_policy.h"

using namespace airtime;

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

void Check(std::string_view url, const ApplicationSettings& settings) {
  UrlDecision decision = CheckUrl(url, settings);
  if (!decision.allowed) {
    if (decision.reason.empty()) fuzz::Fail("a refused address gave no reason");
    return;
  }
  // From here on the address judged is the one CheckUrl hands back, not the input.
  const std::string& out = decision.url;
  if (out.empty() || out.size() > kMaxUrlLength || out.front() == '-')
    fuzz::Fail("an allowed address is empty, long or starts with '-'");
  for (char c : out) {
    auto b = static_cast<unsigned char>(c);
    // The two bounds catch control characters, the space, DEL and every non-ASCII byte; the list
    // adds printable punctuation.
    if (b <= 0x20 || b >= 0x7F || std::string_view("\"'`\\;|$<>(){}!*^ ").find(c) != std::string_view::npos)
      fuzz::Fail("an allowed address holds a character a shell or launcher could act on");
  }
  bool https = StartsWith(out, "https://");
  bool http = settings.allowHttp && StartsWith(out, "http://");
  // Unlike the two scheme checks above, this match is case-sensitive.
  bool market = settings.storeAppAvailable && out.rfind("market://details?id=", 0) == 0;
  if (!https && !http && !market) fuzz::Fail("an allowed address has a scheme the settings do not allow");
  if ((https || http) && out.substr(0, out.find_first_of("/?#", out.find("://") + 3)).find('@') != std::string::npos)
    fuzz::Fail("an allowed address carries a user name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view url = fuzz::AsText(data, size);
  // Bit 0 is allowHttp and bit 1 storeAppAvailable, so 2 means the store without plain http.
  for (int bits = 0; bits < 4; ++bits) {
    ApplicationSettings settings;
    settings.allowHttp = (bits & 1) != 0;
    settings.storeAppAvailable = (bits & 2) != 0;
    Check(url, settings);
  }
  return 0;
}
