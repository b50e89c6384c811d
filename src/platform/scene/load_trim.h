#pragma once
// Works out which object subtrees of a parsed scene a load leaves out (see LoadTrim).

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/scene/component_registry.h"
#include "platform/scene/json_location.h"

namespace airtime::scene_detail {

// The element each of the registry's trims keeps, chosen now (on the main thread).
std::vector<int> ChooseLoadTrims(const ComponentRegistry& registry);

// Paths of the subtree roots to leave out of `root` for the trims and the elements they keep
// (`keeps[k]` belongs to `trims[k]`). Anything malformed is left for the full read to report.
std::unordered_set<std::string> TrimmedPaths(const Json& root, const std::vector<LoadTrim>& trims,
                                             const std::vector<int>& keeps);

// True when `path` is one of `roots` or lies below one.
bool UnderTrimmedPath(std::string_view path, const std::unordered_set<std::string>& roots);

}  // namespace airtime::scene_detail

namespace airtime::scene_detail {

// Drops trimmed subtrees while the text is parsed, so the whole document is never held at once. It
// learns what to drop from the trimmed components as it reads them, so only objects after those are
// dropped here; the full read then trims whatever is left. Give it to ParseJsonText as `prune`.
class TrimmingParse {
 public:
  TrimmingParse(const std::vector<LoadTrim>& trims, const std::vector<int>& keeps) : trims_(trims), keeps_(keeps) {}
  bool operator()(Json::parse_event_t event, Json& parsed);
  // Paths of the objects dropped while parsing.
  const std::vector<std::string>& Dropped() const { return dropped_; }

 private:
  enum class Role { Other, SceneObjects, Components, SceneObject, Component };
  struct Frame {
    Role role = Role::Other;
    std::string key;   // the member being read (objects)
    std::string name;  // a scene object's "name", once read
  };
  Role RoleOfNew(bool isObject) const;
  void NoteComponent(const Json& component);

  const std::vector<LoadTrim>& trims_;
  const std::vector<int>& keeps_;
  std::vector<Frame> stack_;
  std::unordered_set<std::string> drop_, keep_;
  std::vector<std::string> dropped_;
};

}  // namespace airtime::scene_detail
