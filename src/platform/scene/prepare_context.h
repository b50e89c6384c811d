#pragma once
// State of one Prepare: the scene text, the objects found so far, where in the file the parser is,
// and the one error message it ends with.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/scene/component_registry.h"
#include "platform/scene/json_location.h"
#include "platform/scene/prepared_scene.h"

namespace airtime::scene_detail {

class PrepareContext {
 public:
  PrepareContext(const ComponentRegistry& registry, std::string_view text, std::string file,
                 std::vector<PreparedObject>& objects)
      : registry_(registry), text_(text), file_(std::move(file)), objects_(objects) {}

  const ComponentRegistry& Registry() const { return registry_; }
  std::vector<PreparedObject>& Objects() { return objects_; }

  // Records a failure at the current place; always returns false so callers can `return ctx.Fail(...)`.
  bool Fail(const std::string& what);
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

  // The place being read: keys and indices from the document root, and the object / component /
  // field they belong to (for the message).
  void Push(std::string_view key) { pointer_.push_back(JsonToken{key, 0, false}); }
  void Push(size_t index) { pointer_.push_back(JsonToken{{}, index, true}); }
  void Pop() { pointer_.pop_back(); }
  size_t Depth() const { return pointer_.size(); }
  // Keys below the current depth belong to object `index` (-1: none).
  void SetObject(int index) { object_ = index, objectDepth_ = pointer_.size(); }
  // Fields start below the current depth (the component's "fields" member).
  void SetComponent(std::string name) { component_ = std::move(name), fieldDepth_ = pointer_.size(); }
  void ClearComponent() { component_.clear(), fieldDepth_ = 0; }

  // Index of the object at a scene path; reports unknown and ambiguous paths itself. A path in a
  // subtree the load leaves out gives -1 (an empty reference).
  bool ResolvePath(const std::string& path, int& index);
  void AddPath(const std::string& path, int index);
  void ReservePaths(size_t count) { paths_.reserve(count); }
  // Roots of the object subtrees this load leaves out (see LoadTrim).
  void SetTrimmed(std::unordered_set<std::string> roots) { trimmed_ = std::move(roots); }
  bool IsTrimmedRoot(const std::string& path) const { return !trimmed_.empty() && trimmed_.count(path) > 0; }

  bool IsA(const ComponentType& type, const TypeDesc& refType);
  // Loads an asset once per scene; reports failures itself.
  bool LoadAsset(const TypeDesc& type, const std::string& path, std::shared_ptr<const void>& out);

 private:
  std::string TokensFrom(size_t depth) const;

  const ComponentRegistry& registry_;
  std::string_view text_;
  std::string file_;
  std::vector<PreparedObject>& objects_;
  std::vector<JsonToken> pointer_;
  int object_ = -1;
  size_t objectDepth_ = 0;
  std::string component_;
  size_t fieldDepth_ = 0;
  std::string error_;
  std::unordered_map<std::string, int> paths_;  // -1: more than one object has this path
  std::unordered_set<std::string> trimmed_;
  std::map<std::pair<const ComponentType*, const TypeDesc*>, bool> isA_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> assets_;
};

// RAII form of Push / Pop.
class JsonScope {
 public:
  template <typename Token>
  JsonScope(PrepareContext& ctx, Token token) : ctx_(ctx) {
    ctx_.Push(token);
  }
  ~JsonScope() { ctx_.Pop(); }
  JsonScope(const JsonScope&) = delete;
  JsonScope& operator=(const JsonScope&) = delete;

 private:
  PrepareContext& ctx_;
};

// "got 2.5", "got an object" ... for messages.
std::string Got(const Json& value);

}  // namespace airtime::scene_detail
