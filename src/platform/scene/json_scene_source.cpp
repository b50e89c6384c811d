/*
 * Turns JSON scene files into live objects in two phases. Preparing parses and checks the text
 * into a PreparedJsonScene without touching a scene, so it can run as a job on another thread;
 * instantiating then builds objects, components and field values from it. A job from StartPrepare
 * carries the trims chosen when it was created, and Instantiate compares them with the current
 * choice before it builds. The prepared scene keeps its path and trims for that purpose.
 */
#include "platform/scene/json_scene_source.h"

#include <functional>
#include <unordered_set>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/scene/json_location.h"
#include "platform/scene/load_trim.h"
#include "platform/scene/prepare_context.h"
#include "platform/scene/prepared_scene.h"
#include "platform/scene/scene_document.h"
#include "platform/scene/value_compiler.h"
#include "platform/storage/regular_file.h"

namespace airtime {
namespace {

using scene_detail::PreparedJsonScene;

// Scene files and build lists: anything larger is not a scene.
constexpr size_t kMaxSceneBytes = size_t{64} << 20;

bool ReadSceneText(const std::string& path, std::string& text, std::string& reason) {
  FileRead read = ReadRegularFile(path, kMaxSceneBytes);
  reason = read.reason;
  text = std::move(read.text);
  return read.Ok();
}

std::string SyntaxError(const std::string& label, int line, const std::string& syntax) {
  std::string error = label;
  if (line > 0) error.append(":").append(std::to_string(line));
  return error.append(": JSON syntax error: ").append(syntax);
}

}  // namespace

// Gives the first component of exactly this type, so with two of one type on an object the later
// one cannot be reached this way. A negative index stands for no object.
Component* scene_detail::InstantiateContext::ComponentOf(int index, const ComponentType* type) const {
  if (index < 0) return nullptr;
  for (auto& [t, c] : components[static_cast<size_t>(index)])
    if (t == type) return c;
  return nullptr;
}

namespace {

// PrepareSceneText, and for a file (`file` set, holding `text`) the text is let go once parsed when
// the load is trimmed. A trimmed load that finds a fault reads all of it again, untrimmed, so the
// message names the fault's true place (dropped subtrees shift the indices, and the text is gone).
std::unique_ptr<PreparedScene> Prepare(const ComponentRegistry& registry, std::string_view text,
                                       const std::string& fileLabel, std::string& error, const std::vector<int>& trims,
                                       std::string* file) {
  bool trimming = !trims.empty() && !registry.LoadTrims().empty();
  // Passes no trims on, so `trimming` is false the second time and a fault ends the load instead
  // of starting another read.
  auto untrimmed = [&] {
    return file ? PrepareSceneFile(registry, fileLabel, error) : PrepareSceneText(registry, text, fileLabel, error);
  };
  scene_detail::Json root;
  int line = 0;
  std::string syntax;
  // Passed to the parser by std::ref below: std::function would otherwise copy it, and Dropped()
  // would be read from an object that saw no events.
  scene_detail::TrimmingParse pruner(registry.LoadTrims(), trims);
  if (!scene_detail::ParseJsonText(text, root, line, syntax,
                                   trimming ? scene_detail::JsonPrune(std::ref(pruner)) : nullptr)) {
    // No second read is needed here even when trimming, as the text is still held and the line
    // counts from its true start.
    error = SyntaxError(fileLabel, line, syntax);
    return nullptr;
  }
  // The pruner had to decide while later fields were still unread; this set is worked out from the
  // finished document. A path dropped early but absent from the set is missing from `root`, so
  // only a full read can bring it back.
  std::unordered_set<std::string> trimmed = scene_detail::TrimmedPaths(root, registry.LoadTrims(), trims);
  for (const std::string& dropped : pruner.Dropped())
    if (!scene_detail::UnderTrimmedPath(dropped, trimmed)) return untrimmed();  // later fields kept it after all
  if (trimming && file) {
    // Swapping with a temporary releases the buffer, which clear() may keep. The view pointed into
    // that buffer, so it must be emptied too.
    std::string().swap(*file);
    text = {};
  }
  auto prepared = std::make_unique<PreparedJsonScene>();
  prepared->file = fileLabel;
  prepared->trims = trims;
  scene_detail::PrepareContext ctx(registry, text, fileLabel, prepared->objects);
  ctx.SetTrimmed(std::move(trimmed));
  if (!scene_detail::ReadSceneDocument(root, ctx)) {
    if (trimming) return untrimmed();
    error = ctx.Error();
    return nullptr;
  }
  return prepared;
}

}  // namespace

// The null `file` marks the text as the caller's: it is not released, and a repeat read uses it
// again.
std::unique_ptr<PreparedScene> PrepareSceneText(const ComponentRegistry& registry, std::string_view text,
                                                const std::string& fileLabel, std::string& error,
                                                const std::vector<int>& trims) {
  return Prepare(registry, text, fileLabel, error, trims, nullptr);
}

std::unique_ptr<PreparedScene> PrepareSceneFile(const ComponentRegistry& registry, const std::string& path,
                                                std::string& error, const std::vector<int>& trims) {
  std::string text, reason;
  if (!ReadSceneText(path, text, reason)) {
    error = path + ": the scene file cannot be read (" + reason + ")";
    return nullptr;
  }
  return Prepare(registry, text, path, error, trims, &text);
}

// `preparedScene` must be a PreparedJsonScene, as the cast is unchecked. Entries in the context's
// two lists line up with the prepared objects by index, which is how references find their
// targets.
void InstantiatePreparedScene(const PreparedScene& preparedScene, Scene& into) {
  const auto& prepared = static_cast<const PreparedJsonScene&>(preparedScene);
  scene_detail::InstantiateContext context;
  context.objects.reserve(prepared.objects.size());
  context.components.resize(prepared.objects.size());
  // Objects first, each set up before it gets components, so deactivating one notifies nobody.
  for (const auto& o : prepared.objects) {
    // The list holds only the objects made so far, so a parent must come before its children:
    // object 5 may name parent 2, not 7.
    Transform* parent = o.parent < 0 ? nullptr : &context.objects[static_cast<size_t>(o.parent)]->GetTransform();
    GameObject* object = into.CreateObject(o.name, parent);
    object->SetTag(o.tag);
    object->SetLayer(o.layer);
    Transform& t = object->GetTransform();
    t.SetLocalPosition(o.position);
    t.SetLocalRotation(o.rotation);
    t.SetLocalScale(o.scale);
    object->SetActive(o.active);
    context.objects.push_back(object);
  }
  for (size_t i = 0; i < prepared.objects.size(); ++i) {
    auto& made = context.components[i];
    made.reserve(prepared.objects[i].components.size());
    for (const auto& c : prepared.objects[i].components) {
      std::unique_ptr<Component> component = c.type->create();
      // Set before the component is attached, so the object receives it in its final state.
      component->SetEnabled(c.enabled);
      made.emplace_back(c.type, context.objects[i]->AddComponent(std::move(component)));
    }
  }
  // Fields last: every reference target exists by now.
  for (size_t i = 0; i < prepared.objects.size(); ++i) {
    const auto& components = prepared.objects[i].components;
    for (size_t c = 0; c < components.size(); ++c) {
      // Components were made in prepared order, so position c pairs fields with the right instance
      // even when an object has two of one type.
      Component& component = *context.components[i][c].second;
      scene_detail::ApplyFields(components[c].fields, components[c].type->self(component), context);
    }
  }
}

size_t PreparedObjectCount(const PreparedScene& prepared) {
  return static_cast<const PreparedJsonScene&>(prepared).objects.size();
}

JsonSceneSource::JsonSceneSource(const ComponentRegistry& registry, std::string sceneDir)
    : registry_(registry), sceneDir_(std::move(sceneDir)) {}

std::string JsonSceneSource::PathOf(const std::string& sceneName) const {
  return sceneDir_ + "/" + sceneName + ".json";
}

std::unique_ptr<PreparedScene> JsonSceneSource::Prepare(const std::string& sceneName, std::string& error) {
  return PrepareSceneFile(registry_, PathOf(sceneName), error);
}

PrepareJob JsonSceneSource::StartPrepare(const std::string& sceneName) {
  // The trims are chosen now, on the calling thread, because the `keep` functions belong to the
  // main thread and the job may run elsewhere. The job also uses registry_ through `this`, so the
  // source must outlive it.
  return [this, path = PathOf(sceneName), trims = scene_detail::ChooseLoadTrims(registry_)](std::string& error) {
    return PrepareSceneFile(registry_, path, error, trims);
  };
}

bool JsonSceneSource::Instantiate(PreparedScene& prepared, Scene& into, std::string& error) {
  const auto& json = static_cast<const PreparedJsonScene&>(prepared);
  // Without trims nothing was left out, so a changed choice cannot matter.
  if (!json.trims.empty()) {
    // The choice changed while the file was read (the game picked the level after asking for the
    // scene): what was left out may be wanted, so read it again for the choice that holds now.
    if (std::vector<int> now = scene_detail::ChooseLoadTrims(registry_); now != json.trims) {
      // This read happens on the calling thread. If it fails, `into` is still untouched and
      // `error` says why.
      std::unique_ptr<PreparedScene> again = PrepareSceneFile(registry_, json.file, error, now);
      if (!again) return false;
      InstantiatePreparedScene(*again, into);
      return true;
    }
  }
  InstantiatePreparedScene(prepared, into);
  return true;
}

// An empty result means the file is valid.
std::string ValidateSceneFile(const ComponentRegistry& registry, const std::string& path) {
  std::string error;
  return PrepareSceneFile(registry, path, error) ? std::string() : error;
}

std::vector<std::string> ReadBuildList(const std::string& path, std::string& error) {
  std::string text, reason;
  if (!ReadSceneText(path, text, reason)) {
    error = path + ": the build list cannot be read (" + reason + ")";
    return {};
  }
  scene_detail::Json root;
  int line = 0;
  std::string syntax;
  if (!scene_detail::ParseJsonText(text, root, line, syntax)) {
    error = SyntaxError(path, line, syntax);
    return {};
  }
  std::vector<std::string> names;
  // Unsuitable items are skipped here and caught by the count below: ["A", 3] gives one name for
  // two items, so the whole list is refused.
  if (root.is_array())
    for (const auto& item : root)
      if (item.is_string() && !item.get_ref<const std::string&>().empty()) names.push_back(item.get<std::string>());
  if (!root.is_array() || names.size() != root.size() || names.empty()) {
    error = path + ": expected a non-empty array of scene names, e.g. [\"SplashScreen\", \"MainMenu\"]";
    return {};
  }
  return names;
}

}  // namespace airtime
