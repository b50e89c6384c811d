// Any text as a scene file, prepared against every type the game registers: either a prepared scene
// or one message saying what was wrong, never both and never neither.

#include <memory>
#include <string>

#include "app/game_types.h"
#include "fuzz/fuzz_support.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/json_scene_source.h"
#include "platform/scene/prepared_scene.h"

using namespace airtime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUp();
  static ComponentRegistry* registry = [] {
    auto* r = new ComponentRegistry;
    RegisterGameTypes(*r, AIRTIME_ASSET_DIR);
    return r;
  }();
  std::string error;
  std::unique_ptr<PreparedScene> prepared = PrepareSceneText(*registry, fuzz::AsText(data, size), "fuzz.json", error);
  if (prepared && !error.empty()) fuzz::Fail("a prepared scene came with an error");
  if (!prepared && error.empty()) fuzz::Fail("a refused scene gave no reason");
  if (!prepared && error.rfind("fuzz.json", 0) != 0) fuzz::Fail("a refused scene's message does not name the file");
  if (prepared) PreparedObjectCount(*prepared);
  return 0;
}
