#pragma once
// Runs ChildRenaming over one object of a scene file: the object's ChildRenaming component (as the
// file configures it) renames the object's children, and the new names go back into the document.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace airtime {

struct ChildRename {
  std::string from;
  std::string to;
};

struct SceneRenameResult {
  std::vector<ChildRename> renamed;  // in child order
  std::string error;                 // empty on success; the document is unchanged otherwise
  bool Ok() const { return error.empty(); }
};

// `scene` is a parsed scene file, `objectPath` a path from a root object ("Canvas/LevelButtons").
// `fileLabel` names the file in messages.
SceneRenameResult RenameChildrenInScene(nlohmann::ordered_json& scene, const std::string& objectPath,
                                        const std::string& fileLabel);

}  // namespace airtime
