#pragma once
// A headless engine whose scenes come from JSON files written into a temporary directory.

#include <memory>
#include <string>

#include "platform/scene/json_scene_source.h"
#include "tests/platform/scene/test_components.h"
#include "tests/support/test_env.h"

namespace airtime::testing {

class SceneFileTest : public EngineTest {
 protected:
  SceneFileTest() {
    RegisterTestComponents(registry);
    RegisterPictureLoader();
    source = std::make_shared<JsonSceneSource>(registry, sceneDir.Path().string());
    engine->Scenes().SetSource(source);
  }

  // Writes `<name>.json` and puts the scene on the build list.
  void WriteScene(const std::string& name, const std::string& text) {
    WriteFile(source->PathOf(name), text);
    auto list = engine->Scenes().BuildList();
    list.push_back(name);
    engine->Scenes().SetBuildList(list);
  }
  template <typename T>
  T* Find(const std::string& path) {
    GameObject* object = ActiveScene().FindByPath(path);
    return object ? object->GetComponent<T>() : nullptr;
  }

  ComponentRegistry registry;
  TempDir sceneDir;
  std::shared_ptr<JsonSceneSource> source;
};

}  // namespace airtime::testing
