// Any text as a cross-promotion publisher file: every game kept has a bundle id that is a plain
// store id (it becomes an icon path and a store link), whatever else the file holds; the XML
// reader's depth cap is part of it.

#include <optional>
#include <string>

#include "engagement/publisher_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/data/xml.h"

using namespace airtime;

namespace {

// A walk over every node, as a consumer of the document might do it.
size_t Walk(const XmlNode& node, int depth) {
  if (depth > kMaxXmlDepth + 2) fuzz::Fail("the XML reader let nesting past its cap");
  size_t count = 1;
  node.Name();
  node.Attribute("id");
  for (const XmlNode& child : node.Children()) count += Walk(child, depth + 1);
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUp();
  const std::string text(fuzz::AsText(data, size));

  XmlDocument document;
  if (document.Load(text, "fuzz.xml")) {
    for (const XmlNode& child : document.Children()) Walk(child, 1);
  } else if (document.Error().empty()) {
    fuzz::Fail("refused XML gave no reason");
  }

  std::optional<TextAsset> file = TextAsset{"CrossPromotion/Developers/Halvenor", text};
  for (const Games& game : ReadPublisherGames(file, Developers::Halvenor)) {
    const std::string& id = game.BundleID;
    if (id.empty() || id.find("..") != std::string::npos ||
        id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.") != std::string::npos)
      fuzz::Fail("a game with a bundle id that is not a store id was kept");
  }
  return 0;
}
