/*
 * Works out which scene objects a load can skip because a component's array names objects per
 * element and just one element is kept. CollectComponent sorts the named paths into kept and
 * dropped, and two callers use it: TrimmedPaths walks a finished document, while TrimmingParse
 * follows parser events and discards objects as they close. Both take kept paths out of the
 * dropped set. Trims and keeps are parallel lists matched by index, and a negative keep turns its
 * trim off.
 */
#include "platform/scene/load_trim.h"

namespace airtime::scene_detail {
namespace {

// The string at `dotted` ("Outer.Inner") inside `record`, or "" when it is not there.
std::string_view ReferenceAt(const Json& record, std::string_view dotted) {
  // Goes down one key per round: "Outer.Inner" looks up "Outer", then "Inner" inside it. The
  // returned view points into the record's own string, so it is valid only while the record lives
  // unchanged. A missing key, a non-object on the way and a non-string at the end all give an
  // empty view.
  const Json* at = &record;
  while (!dotted.empty()) {
    size_t dot = dotted.find('.');
    std::string_view key = dotted.substr(0, dot);
    if (!at->is_object()) return {};
    auto it = at->find(key);
    if (it == at->end()) return {};
    at = &*it;
    dotted = dot == std::string_view::npos ? std::string_view() : dotted.substr(dot + 1);
  }
  return at->is_string() ? std::string_view(at->get_ref<const std::string&>()) : std::string_view();
}

// Adds the paths a component's trimmed arrays name to `dropped` or `kept`.
void CollectComponent(const Json& component, const std::vector<LoadTrim>& trims, const std::vector<int>& keeps,
                      std::unordered_set<std::string>& dropped, std::unordered_set<std::string>& kept) {
  if (!component.is_object()) return;
  auto type = component.find("type");
  auto fields = component.find("fields");
  if (type == component.end() || !type->is_string() || fields == component.end() || !fields->is_object()) return;
  // Several trims may match the same component, so the loop goes on after a match.
  for (size_t k = 0; k < trims.size() && k < keeps.size(); ++k) {
    if (trims[k].component != type->get_ref<const std::string&>()) continue;
    auto array = fields->find(trims[k].array);
    if (array == fields->end() || !array->is_array()) continue;
    int keep = keeps[k];
    if (keep < 0 || static_cast<size_t>(keep) >= array->size()) continue;  // no such element: keep all
    // With three elements and keep 1, paths named by elements 0 and 2 go to dropped and those of
    // element 1 to kept. A path shared between them lands in both sets, which the callers settle.
    for (size_t i = 0; i < array->size(); ++i)
      for (const std::string& reference : trims[k].references)
        if (std::string_view path = ReferenceAt((*array)[i], reference); !path.empty())
          (static_cast<int>(i) == keep ? kept : dropped).emplace(path);
  }
}

struct Collector {
  const std::vector<LoadTrim>& trims;
  const std::vector<int>& keeps;
  std::unordered_set<std::string> dropped, kept;

  void Component(const Json& component) { CollectComponent(component, trims, keeps, dropped, kept); }

  // Recurses through "children" with the same array check, so a malformed list is passed over at
  // any depth.
  void Objects(const Json& list) {
    if (!list.is_array()) return;
    for (const Json& object : list) {
      if (!object.is_object()) continue;
      if (auto components = object.find("components"); components != object.end() && components->is_array())
        for (const Json& component : *components) Component(component);
      if (auto children = object.find("children"); children != object.end()) Objects(*children);
    }
  }
};

}  // namespace

std::vector<int> ChooseLoadTrims(const ComponentRegistry& registry) {
  std::vector<int> keeps;
  // A trim without a keep function still gets an entry, -1, because the list must stay as long as
  // the trims.
  for (const LoadTrim& trim : registry.LoadTrims()) keeps.push_back(trim.keep ? trim.keep() : -1);
  return keeps;
}

std::unordered_set<std::string> TrimmedPaths(const Json& root, const std::vector<LoadTrim>& trims,
                                             const std::vector<int>& keeps) {
  // An empty keeps list, meaning the whole file, ends here too when trims exist.
  if (trims.empty() || keeps.size() != trims.size() || !root.is_object()) return {};
  auto objects = root.find("objects");
  if (objects == root.end()) return {};
  Collector collector{trims, keeps, {}, {}};
  collector.Objects(*objects);
  // Done only after the whole walk, since a later component may keep a path that an earlier one
  // dropped.
  for (const std::string& path : collector.kept) collector.dropped.erase(path);
  return std::move(collector.dropped);
}

bool UnderTrimmedPath(std::string_view path, const std::unordered_set<std::string>& roots) {
  if (roots.empty()) return false;
  // Tests the ancestors at slash boundaries: "A/B/C" tries "A" and "A/B", then the full path
  // below. Thus "AB" does not count as lying under "A".
  for (size_t end = path.find('/'); end != std::string_view::npos; end = path.find('/', end + 1))
    if (roots.count(std::string(path.substr(0, end)))) return true;
  return roots.count(std::string(path)) > 0;
}

// Must run before the new frame is pushed, because it reads the top of the stack as the parent.
TrimmingParse::Role TrimmingParse::RoleOfNew(bool isObject) const {
  if (stack_.empty()) return Role::Other;
  const Frame& parent = stack_.back();
  if (isObject) {
    if (parent.role == Role::SceneObjects) return Role::SceneObject;
    if (parent.role == Role::Components) return Role::Component;
    return Role::Other;
  }
  // The depth test keeps an "objects" member nested deeper, such as in a component's fields, from
  // being taken for the scene's list.
  if (stack_.size() == 1 && parent.key == "objects") return Role::SceneObjects;  // the document's list
  if (parent.role == Role::SceneObject && parent.key == "children") return Role::SceneObjects;
  if (parent.role == Role::SceneObject && parent.key == "components") return Role::Components;
  return Role::Other;
}

void TrimmingParse::NoteComponent(const Json& component) {
  CollectComponent(component, trims_, keeps_, drop_, keep_);
  // Both sets grow over the parse, so a path kept by an earlier component is removed again if this
  // one drops it.
  for (const std::string& path : keep_) drop_.erase(path);
}

// Called by the JSON parser for each event. Every start pushes a frame and every end pops one,
// which keeps the stack in step with the nesting. Returning false at the end of an object discards
// it.
bool TrimmingParse::operator()(Json::parse_event_t event, Json& parsed) {
  using Event = Json::parse_event_t;
  switch (event) {
    case Event::object_start:
    case Event::array_start:
      stack_.push_back(Frame{RoleOfNew(event == Event::object_start), {}, {}});
      return true;
    case Event::key:
      if (!stack_.empty()) stack_.back().key = parsed.get<std::string>();
      return true;
    case Event::value:
      // The name is stored as soon as it is read because children close before their parent and
      // need it for their paths.
      if (!stack_.empty() && stack_.back().role == Role::SceneObject && stack_.back().key == "name" &&
          parsed.is_string())
        stack_.back().name = parsed.get<std::string>();
      return true;
    case Event::array_end:
      if (!stack_.empty()) stack_.pop_back();
      return true;
    case Event::object_end:
      break;
  }
  if (stack_.empty()) return true;
  Role role = stack_.back().role;
  std::string name = std::move(stack_.back().name);
  stack_.pop_back();
  if (role == Role::Component) NoteComponent(parsed);
  if (role != Role::SceneObject || drop_.empty() || name.empty()) return true;
  std::string path;
  // The closed object's frame is already popped, so the stack holds only its ancestors. Open
  // objects "Canvas" and "Panel" with the name "Button" give "Canvas/Panel/Button".
  for (const Frame& frame : stack_) {
    if (frame.role != Role::SceneObject) continue;
    if (frame.name.empty()) return true;  // a parent named after its children: not known yet, keep
    path += frame.name + "/";
  }
  path += name;
  // An exact match is enough: objects below a dropped root close first and vanish with it.
  if (!drop_.count(path)) return true;
  dropped_.push_back(std::move(path));
  return false;
}

}  // namespace airtime::scene_detail
