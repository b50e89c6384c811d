/*
 * Turns one publisher's XML text into the list of games a promotion panel can show. The
 * publisher's name fixes both the file's path and the folder of its icons, and a game's bundle id
 * completes the icon path. Checks narrow step by step: a fault in the file as a whole returns an
 * empty list, while a fault in one game drops that game and the loop goes on. The caller gets a
 * list either way and needs no error path of its own.
 */
#include "engagement/publisher_file.h"

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"
#include "platform/data/xml.h"

namespace airtime {

namespace {

// The order matters: the reader fills values[0], values[1] and values[2] by position from this
// table and later uses them as name, bundle id and app id.
const char* const kGameElements[] = {"name", "bundleid", "appid"};

// Store ids are made of letters, digits, '_' and '.'; anything else would change the icon's path
// or the store link's query, so such a game is not used.
bool IsStoreId(const std::string& id) {
  // The lambda takes unsigned char because isalnum is undefined for negative char values. Dots
  // pass the character test one by one, so "a..b" is turned down only by the last check.
  return !id.empty() &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; }) &&
         id.find("..") == std::string::npos;
}

void Reject(const std::string& path, size_t position, const std::string& why) {
  Log::Error("Cross promotion: " + path + ": game " + std::to_string(position) + " " + why + "; it is left out");
}

}  // namespace

std::string PublisherFilePath(Developers developer) { return "CrossPromotion/Developers/" + DeveloperName(developer); }

std::string PromoIconPath(Developers developer, const std::string& bundleId) {
  return "CrossPromotion/Icons/" + DeveloperName(developer) + "/" + bundleId;
}

std::vector<Games> ReadPublisherGames(const std::optional<TextAsset>& file, Developers developer) {
  std::vector<Games> games;
  std::string path = PublisherFilePath(developer);
  if (!file) {
    Log::Error("Cross promotion: publisher file " + path + " is missing; there are no games to promote");
    return games;
  }
  XmlDocument document;
  if (!document.Load(file->text, path)) {
    Log::Error("Cross promotion: publisher file is not well-formed XML: " + document.Error() +
               "; there are no games to promote");
    return games;
  }
  // The game list is the document's last node, so anything after the list element hides it.
  XmlNode list = document.LastChild();
  if (list.Kind() != XmlNodeKind::Element) {
    Log::Error("Cross promotion: " + path +
               ": the last node is not the game list element (nothing may follow it, "
               "not even a comment); there are no games to promote");
    return games;
  }
  size_t position = 0;
  for (const XmlNode& game : list.Children()) {
    // Counted from 1 and before the checks, so a skipped game still uses up its number: if the
    // second of three is rejected, the third is still game 3 in the log.
    ++position;
    if (game.Kind() != XmlNodeKind::Element) {
      Reject(path, position, "is not an element");
      continue;
    }
    std::string values[3];
    bool complete = true;
    for (size_t i = 0; i < 3 && complete; ++i) {
      XmlNode element = game.Child(kGameElements[i]);
      if (element.Empty()) {
        Reject(path, position, std::string("has no <") + kGameElements[i] + "> element");
        complete = false;
      } else {
        values[i] = element.Text();
      }
    }
    if (!complete) continue;
    if (!IsStoreId(values[1])) {
      Reject(path, position,
             "has the bundle id \"" + values[1] + "\", which is not a store id (letters, digits, '_' and '.')");
      continue;
    }
    std::string iconPath = PromoIconPath(developer, values[1]);
    std::string error;
    SpritePtr icon = LoadSprite(iconPath, error);
    if (!icon) Log::Warning("Cross promotion: no icon for " + values[1] + " (" + error + "); it is shown without one");
    games.emplace_back(values[0], std::move(icon), values[1], values[2]);
  }
  return games;
}

}  // namespace airtime
