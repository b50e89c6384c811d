// glTF models as the renderer receives them: parts and materials, mirrored into the left-handed
// world with clockwise fronts, damaged files refused with the file named, and the scene fields that
// point at models and describe a place's look.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/present/render/asset_memory.h"
#include "platform/present/render/environment.h"
#include "platform/present/render/mesh_renderer.h"
#include "platform/present/render/model.h"
#include "platform/present/render/register_render_components.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/register_ui_components.h"
#include "platform/scene/asset_loaders.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/json_scene_source.h"
#include "platform/storage/resources.h"
#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

// Scans the parts in order and returns the address of the first whose material name matches, or
// null when none does. The pointer leads into the model's own part list, so the model has to
// outlive it, and callers check for null before reading through it.
const ModelPart* PartNamed(const Model& model, const std::string& name) {
  for (const ModelPart& part : model.Parts())
    if (part.materialName == name) return &part;
  return nullptr;
}

TEST(ModelLoaderTest, PartsAreMirroredIntoTheWorldWithClockwiseFronts) {
  std::string error;
  auto model = LoadModelFile(AIRTIME_TEST_MODEL, error);
  ASSERT_NE(model, nullptr) << error;
  ASSERT_EQ(model->Parts().size(), 2u);
  // Parts are looked up by material name, so the test does not depend on the order in which the
  // loader lists them.
  const ModelPart* paint = PartNamed(*model, "Paint");
  const ModelPart* decal = PartNamed(*model, "Decal");
  ASSERT_TRUE(paint && decal);
  Color c = paint->material.GetColor();
  EXPECT_NEAR(c.r, 0.8f, 1e-3f);
  EXPECT_NEAR(c.g, 0.1f, 1e-3f);
  EXPECT_NEAR(paint->material.smoothness, 0.7f, 1e-3f);
  // Blender's +X is glTF's +X: mirrored, the sticker sits on the world's left, 1 m up.
  Vector3 centre = (decal->mesh->BoundsMin() + decal->mesh->BoundsMax()) * 0.5f;
  EXPECT_NEAR(centre.x, -2, 1e-4f);
  EXPECT_NEAR(centre.y, 1, 1e-4f);
  EXPECT_NEAR(centre.z, 0, 1e-4f);
  for (const ModelPart* part : {paint, decal}) {
    const auto& v = part->mesh->Vertices();
    const auto& idx = part->mesh->Indices();
    // With no indices the loop below would run zero times and pass without checking a single
    // triangle.
    ASSERT_FALSE(idx.empty());
    // Three indices make one triangle. Mirroring one axis turns a triangle's winding round, so the
    // loader has to reorder indices as well as flip positions. For example a = (0,0,0), b =
    // (0,0,1), d = (1,0,0) gives cross(b - a, d - a) = (0,1,0): an upward face, clockwise seen
    // from above in a left-handed world.
    for (size_t i = 0; i < idx.size(); i += 3) {
      Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position, d = v[idx[i + 2]].position;
      // The built-in meshes' rule: the winding normal agrees with the vertex normal.
      EXPECT_GT(glm::dot(glm::cross(b - a, d - a), v[idx[i]].normal), 0) << part->materialName << " " << i / 3;
    }
  }
}

TEST(ModelLoaderTest, DamagedFilesAreRefusedNamingTheFile) {
  TempDir dir;
  std::string good = ReadFile(AIRTIME_TEST_MODEL);
  // The cases fail at different depths: no bytes at all, bytes that are not glTF, a binary file
  // cut off halfway, and well-formed JSON that has a version but no mesh to draw.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty.glb", ""},
      {"text.glb", "this is not a model"},
      {"truncated.glb", good.substr(0, good.size() / 2)},
      {"json_only.gltf", R"({"asset": {"version": "2.0"}, "meshes": []})"},
  };
  for (const Case& c : cases) {
    WriteFile(dir.File(c.name), c.bytes);
    // A fresh string for each case, so a name left by an earlier failure cannot satisfy the check.
    std::string error;
    EXPECT_EQ(LoadModelFile(dir.File(c.name), error), nullptr) << c.name;
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
  }
  std::string error;
  // A path that climbs out with ".." is turned down for its form. Looking for "relative" in the
  // message tells this refusal apart from a file that is merely absent.
  EXPECT_EQ(LoadModelAsset("../outside.glb", error), nullptr);
  EXPECT_NE(error.find("relative"), std::string::npos) << error;
}

TEST(ModelLoaderTest, SceneFieldsForModelsLooksAndRoundedImages) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path() / "Resources");
  // The models folder sits beside Resources, not in it: "models/box.glb" in a scene is found from
  // the parent of the resource root.
  std::filesystem::create_directories(dir.Path() / "models");
  std::filesystem::copy_file(AIRTIME_TEST_MODEL, dir.Path() / "models" / "box.glb");
  // The root is shared by the whole process, so the old value is kept and put back at the end for
  // later tests.
  std::string oldRoot = Resources::Root();
  Resources::SetRoot((dir.Path() / "Resources").string());
  ComponentRegistry registry;
  RegisterRenderComponents(registry);
  RegisterUIComponents(registry);
  const std::string scene = R"({"objects": [
    {"name": "Car", "components": [{"type": "MeshRenderer", "fields": {"model": "models/box.glb",
      "castShadows": false, "receiveShadows": false, "paintColor": [0, 0.5, 1, 1],
      "material": {"smoothness": 0.9, "emission": [1, 0.5, 0]}}}]},
    {"name": "Look", "components": [{"type": "Environment", "fields": {"sunDirection": [0, -1, 1],
      "sunColor": [1, 0.9, 0.8], "sunIntensity": 2, "skyZenithColor": [0, 0, 1], "skyHorizonColor": [1, 1, 1],
      "groundColor": [0.3, 0.2, 0.1], "fogColor": [0.8, 0.8, 0.9], "fogStart": 50, "fogEnd": 400,
      "cloudCover": 0.5, "exposure": 1.2}}]},
    {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"cornerRadius": 12}}]}
  ]})";
  std::string error;
  EXPECT_NE(PrepareSceneText(registry, scene, "Look.json", error), nullptr) << error;
  std::string missing = scene;
  // 14 is the length of "models/box.glb". Only the path changes, so the scene that was accepted
  // above can now fail only because of the missing model.
  missing.replace(missing.find("models/box.glb"), 14, "models/nope.glb");
  EXPECT_EQ(PrepareSceneText(registry, missing, "Missing.json", error), nullptr);
  EXPECT_NE(error.find("models/nope.glb"), std::string::npos) << error;
  Resources::SetRoot(oldRoot);
}

// A scene names the models of every vehicle on offer and draws one: a model asset is read to check
// it, then holds no meshes until first drawn, and then the same parts as the file read at once.
TEST(ModelLoaderTest, AModelAssetHoldsItsMeshesOnlyOnceAskedForThem) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path() / "Resources");
  std::filesystem::create_directories(dir.Path() / "models");
  // Two copies of one model: the first is drawn normally, the second is deleted before its parts
  // are ever asked for.
  for (const char* name : {"box.glb", "gone.glb"})
    std::filesystem::copy_file(AIRTIME_TEST_MODEL, dir.Path() / "models" / name);
  std::string oldRoot = Resources::Root();
  Resources::SetRoot((dir.Path() / "Resources").string());
  ComponentRegistry registry;
  RegisterRenderComponents(registry);
  // The loader is chosen by type and its result is cast without a check, so the typeid and the
  // cast must name the same type. EXPECT is used because ASSERT cannot return from a lambda that
  // yields a value.
  auto load = [](const char* path) {
    std::string error;
    auto model = std::static_pointer_cast<const Model>(AssetLoaders::Load(typeid(Model), path, error));
    EXPECT_NE(model, nullptr) << error;
    return model;
  };
  // The counter covers the whole process, so the test compares differences from this starting
  // value.
  const int64_t before = AssetMemory::Current(AssetMemory::CpuMeshes);
  auto model = load("models/box.glb");
  auto gone = load("models/gone.glb");
  ASSERT_TRUE(model && gone);
  EXPECT_EQ(AssetMemory::Current(AssetMemory::CpuMeshes), before);

  std::string error;
  auto eager = LoadModelFile(AIRTIME_TEST_MODEL, error);
  ASSERT_NE(eager, nullptr) << error;
  // Measured before anything calls Parts() on the two assets, so the rise belongs to the eagerly
  // read model alone.
  const int64_t eagerBytes = AssetMemory::Current(AssetMemory::CpuMeshes) - before;
  ASSERT_EQ(model->Parts().size(), eager->Parts().size());
  // The Parts() call just above made the first asset load its meshes. If one copy takes N bytes
  // the total is now 2N; 3N would mean the untouched second asset had loaded too.
  EXPECT_EQ(AssetMemory::Current(AssetMemory::CpuMeshes) - before, 2 * eagerBytes);
  for (size_t i = 0; i < eager->Parts().size(); ++i) {
    const ModelPart &a = model->Parts()[i], &b = eager->Parts()[i];
    EXPECT_EQ(a.materialName, b.materialName);
    // Compared exactly, with no tolerance, since both models come from identical bytes.
    EXPECT_EQ(a.mesh->Indices(), b.mesh->Indices());
    EXPECT_EQ(a.mesh->BoundsMin(), b.mesh->BoundsMin());
    EXPECT_EQ(a.mesh->BoundsMax(), b.mesh->BoundsMax());
  }
  EXPECT_EQ(model->BoundsMin(), eager->BoundsMin());
  EXPECT_EQ(model->BoundsMax(), eager->BoundsMax());

  // Removed after the scene was read: nothing to draw, and no failure later.
  std::filesystem::remove(dir.Path() / "models" / "gone.glb");
  // The first call tries to load and finds no file; the second shows that asking again after that
  // still gives an empty list.
  EXPECT_TRUE(gone->Parts().empty());
  EXPECT_TRUE(gone->Parts().empty());
  Resources::SetRoot(oldRoot);
}

}  // namespace
}  // namespace airtime::testing
