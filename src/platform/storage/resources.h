#pragma once
// The game's own resources, loaded by path from the assets root (assets/Resources/ in the repo).
//
// Resource paths are relative, use '/', and name the file without its extension: a path is
// looked up as given first and then with each of the kind's extensions in order (text assets:
// ".xml", ".txt", ".json"; sprites: ".png"). A missing resource gives an empty result, never a
// crash; a path with "..", an absolute path or a NUL is refused with a logged error.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/text_asset.h"

namespace airtime {

class Resources {
 public:
  // The root in use: the one set by SetRoot, else <asset dir of the build>/Resources.
  static std::string Root();
  static void SetRoot(std::string directory);

  // The text asset at `path`, or nullopt when there is none.
  static std::optional<TextAsset> LoadText(std::string_view path);
  // The file a resource path names, trying `extensions` in order after the path as given;
  // empty when none exists or the path is refused. Used for sprites by the front end.
  static std::string FindFile(std::string_view path, const std::vector<std::string>& extensions);

  static const std::vector<std::string>& TextExtensions();    // .xml .txt .json
  static const std::vector<std::string>& SpriteExtensions();  // .png
};

}  // namespace airtime
