/*
 * Keeps the state of one scene read: the current place in the file, the known object paths, cached
 * type tests and loaded assets, and the first error. The pointer_ tokens give the line number, and
 * the depths saved for the object and component decide which tokens appear in the message. AddPath
 * has to run for the objects before ResolvePath is asked about them, or they count as unknown.
 */
#include "platform/scene/prepare_context.h"

#include "platform/scene/asset_loaders.h"
#include "platform/scene/load_trim.h"

namespace airtime::scene_detail {

bool PrepareContext::Fail(const std::string& what) {
  if (!error_.empty()) return false;  // the first fault is the one reported
  error_ = file_;
  if (int line = LineOf(text_, pointer_); line > 0) error_.append(":").append(std::to_string(line));
  error_ += ": ";
  if (object_ >= 0) error_ += "object '" + objects_[static_cast<size_t>(object_)].path + "', ";
  if (!component_.empty()) error_ += "component '" + component_ + "', ";
  // Inside a component the tokens after its fields depth are shown as a field; otherwise those
  // below the object, or from the root, are shown as a key.
  if (!component_.empty()) {
    if (std::string field = TokensFrom(fieldDepth_); !field.empty()) error_ += "field '" + field + "', ";
  } else if (std::string key = TokensFrom(object_ >= 0 ? objectDepth_ : 0); !key.empty()) {
    error_ += "key '" + key + "', ";
  }
  error_ += what;
  return false;
}

std::string PrepareContext::TokensFrom(size_t depth) const {
  std::string out;
  // Tokens "Levels", 2, "Name" become "Levels[2].Name": an index attaches directly, and a dot goes
  // before any key but the first.
  for (size_t i = depth; i < pointer_.size(); ++i) {
    const JsonToken& t = pointer_[i];
    if (t.isIndex) {
      out.append("[").append(std::to_string(t.index)).append("]");
    } else {
      if (!out.empty()) out += ".";
      out += t.key;
    }
  }
  return out;
}

void PrepareContext::AddPath(const std::string& path, int index) {
  auto [it, inserted] = paths_.emplace(path, index);
  // The second object with a path makes it ambiguous, and later ones leave it at -1.
  if (!inserted) it->second = -1;
}

bool PrepareContext::ResolvePath(const std::string& path, int& index) {
  auto it = paths_.find(path);
  // An existing object takes precedence over the trimmed set. The -1 given out here is a
  // successful empty reference, unlike a stored -1, which marks a duplicate and fails below.
  if (it == paths_.end() && UnderTrimmedPath(path, trimmed_)) {
    index = -1;
    return true;
  }
  if (it == paths_.end())
    return Fail("no object at path '" + path + "' in this scene (paths start at a root object: \"Parent/Child\")");
  if (it->second < 0) return Fail("the path '" + path + "' names more than one object; give them different names");
  index = it->second;
  return true;
}

bool PrepareContext::IsA(const ComponentType& type, const TypeDesc& refType) {
  // Keyed by address, so both descriptions must stay where they are while this context lives.
  auto key = std::make_pair(&type, &refType);
  auto it = isA_.find(key);
  if (it == isA_.end()) it = isA_.emplace(key, type.IsA(refType)).first;
  return it->second;
}

bool PrepareContext::LoadAsset(const TypeDesc& type, const std::string& path, std::shared_ptr<const void>& out) {
  // The type is part of the key because one path may be requested as different asset types. Only
  // successful loads are stored.
  auto key = std::make_pair(type.assetType, path);
  if (auto it = assets_.find(key); it != assets_.end()) {
    out = it->second;
    return true;
  }
  std::string registered = AssetLoaders::TypeName(type.assetType);
  if (registered.empty()) return Fail("no loader is registered for assets of type " + type.name);
  std::string error;
  out = AssetLoaders::Load(type.assetType, path, error);
  if (!out) return Fail(registered + " '" + path + "' could not be loaded: " + error);
  assets_.emplace(key, out);
  return true;
}

std::string Got(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "got null";
    case Json::value_t::object:
      return "got an object";
    case Json::value_t::array:
      return "got an array of " + std::to_string(value.size());
    case Json::value_t::string: {
      std::string s = value.get_ref<const std::string&>();
      // Limits the quoted text to 60 bytes: a string of 61 keeps 57 and gains three dots.
      if (s.size() > 60) s = s.substr(0, 57) + "...";
      return "got \"" + s + "\"";
    }
    default:
      return "got " + value.dump();
  }
}

}  // namespace airtime::scene_detail
