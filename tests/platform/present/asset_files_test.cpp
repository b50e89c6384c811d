// Every committed model and texture: it loads through the engine's own loaders, CREDITS.md names
// it, and some scene uses it; and every model or texture a scene or the credits name exists. A
// small fixture of broken files shows each kind of fault is caught and named.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/present/render/model.h"
#include "platform/present/ui/sprite.h"
#include "platform/storage/resources.h"
#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string instead of an error, so a caller that needs the file must check for that.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The key a scene names an asset by: models with their extension below assets/, textures
// without it below assets/textures ("course/asphalt").
std::string SceneKey(const fs::path& assets, const fs::path& file) {
  // assets/models/scenery/rock.glb becomes "models/scenery/rock.glb". The generic form keeps
  // forward slashes on every platform, as the scenes write them.
  if (file.extension() == ".glb") return fs::relative(file, assets).generic_string();
  // assets/textures/course/asphalt.png becomes "course/asphalt".
  return fs::relative(file, assets / "textures").replace_extension().generic_string();
}

// Collects what the first capture group matched, so the pattern must have one. The set drops
// repeats: a missing file named by ten scenes is reported once.
std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> out;
  // The iterator refers to the text and the pattern without copying them. Both are the caller's
  // arguments and live until the loop is done.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    out.insert((*it)[1].str());
  return out;
}

// One line per fault, naming the file. `assets` is an assets folder (its Resources root must be
// set, so textures resolve below assets/textures); `credits` is the credits file's text.
std::vector<std::string> AssetProblems(const fs::path& assets, const std::string& credits) {
  std::vector<std::string> problems;
  std::string scenes;
  // The scenes are joined into one string and searched as text, not parsed, so a use in any one of
  // them counts.
  for (const auto& entry : fs::directory_iterator(assets / "scenes"))
    if (entry.path().extension() == ".json") scenes += ReadText(entry.path());

  // Filled by the walk below with names in the "assets/..." form the credits use. The checks after
  // the walk read it, so they must come after both folders are done.
  std::set<std::string> present;
  std::vector<std::string> textureFolders;
  for (const char* folder : {"models", "textures"}) {
    // The recursive iterator throws on a folder that does not exist, so an assets folder without
    // models or textures is skipped here.
    if (!fs::exists(assets / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(assets / folder)) {
      // Texture keys have no extension to tell them from other strings in a scene. The subfolder
      // names gathered here, nested ones included, are what the last check recognises them by.
      if (entry.is_directory() && std::string(folder) == "textures")
        textureFolders.push_back(fs::relative(entry.path(), assets / "textures").generic_string());
      if (!entry.is_regular_file()) continue;
      const fs::path& file = entry.path();
      const std::string name = "assets/" + fs::relative(file, assets).generic_string();
      const std::string key = SceneKey(assets, file);
      // Recorded before the load is tried: a broken file still exists and must not be reported as
      // missing as well.
      present.insert(name);
      std::string error;
      if (file.extension() == ".glb") {
        if (!LoadModelFile(file.string(), error)) problems.push_back(name + " does not load: " + error);
      } else if (file.extension() == ".png") {
        // Takes the key rather than the path, so the picture is found through the Resources root,
        // as it is in a scene.
        if (!LoadSprite(key, error)) problems.push_back(name + " does not load: " + error);
      } else {
        // A stray file gets this one line. It has no meaningful key, so the credit and use checks
        // are passed over.
        problems.push_back(name + " is neither a .glb model nor a .png texture");
        continue;
      }
      // The backticks make this a match of the whole name, so a longer path that merely contains
      // it does not count as a credit.
      if (credits.find("`" + name + "`") == std::string::npos)
        problems.push_back(name + " is not listed in CREDITS.md");
      // The quotes do the same for keys: "course/roadside" does not count as a use of course/road.
      // A scene may write a texture with or without .png.
      if (scenes.find("\"" + key + "\"") == std::string::npos &&
          scenes.find("\"" + key + ".png\"") == std::string::npos)
        problems.push_back(name + " is not used by any scene (no \"" + key + "\" in assets/scenes)");
    }
  }
  for (const std::string& name : Matches(credits, std::regex("`(assets/(?:models|textures)/[^`*]+)`")))
    if (!present.count(name)) problems.push_back("CREDITS.md lists " + name + ", which does not exist");
  for (const std::string& key : Matches(scenes, std::regex("\"(models/[^\"]+\\.glb)\"")))
    if (!present.count("assets/" + key)) problems.push_back("a scene uses assets/" + key + ", which does not exist");
  for (const std::string& folder : textureFolders) {
    // The last part may not hold a slash, so each key is matched under its own folder:
    // "course/lost" under course, and a key one level deeper under that deeper folder's entry.
    for (const std::string& key : Matches(scenes, std::regex("\"(" + folder + "/[^\"/]+)\""))) {
      std::string file = "assets/textures/" + key;
      if (!present.count(file) && !present.count(file + ".png"))
        problems.push_back("a scene uses texture " + key + ", which does not exist");
    }
  }
  return problems;
}

// The Resources root is shared by the whole process. Resetting it in the destructor also covers a
// test that an ASSERT ends early, so later tests do not look in a deleted temporary folder.
class AssetFiles : public ::testing::Test {
 protected:
  ~AssetFiles() override { Resources::SetRoot(""); }
};

TEST_F(AssetFiles, EveryShippedModelAndTextureLoadsIsCreditedAndUsed) {
  const fs::path assets = AIRTIME_ASSET_DIR;
  const std::string credits = ReadText(assets.parent_path() / "CREDITS.md");
  ASSERT_FALSE(credits.empty()) << "CREDITS.md is missing at the repository root";
  // Every problem becomes its own failure, so one run lists all the files to mend.
  for (const std::string& problem : AssetProblems(assets, credits)) ADD_FAILURE() << problem;
}

// Builds a small assets folder in which object A is sound, B uses a model that does not load and C
// names a model and a texture that are not there. Together with the unused spare.png and the
// credit for old.png, that makes five faults.
TEST_F(AssetFiles, BrokenUncreditedUnusedAndMissingFilesAreEachNamed) {
  TempDir dir;
  const fs::path assets = dir.Path() / "assets";
  fs::create_directories(assets / "scenes");
  fs::create_directories(assets / "models");
  fs::create_directories(assets / "textures" / "course");
  fs::create_directories(assets / "Resources");
  // Must be set before AssetProblems runs, because textures are loaded by key alone.
  Resources::SetRoot((assets / "Resources").string());
  fs::copy_file(AIRTIME_ASSET_DIR "/models/scenery/rock.glb", assets / "models" / "good.glb");
  // The same picture goes in under two names, so road.png and spare.png differ only in that a
  // scene uses the first.
  fs::copy_file(AIRTIME_ASSET_DIR "/textures/course/asphalt.png", assets / "textures" / "course" / "road.png");
  fs::copy_file(AIRTIME_ASSET_DIR "/textures/course/asphalt.png", assets / "textures" / "course" / "spare.png");
  // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
  // file before it is read back.
  std::ofstream(assets / "models" / "broken.glb") << "glTF, but not really";
  std::ofstream(assets / "scenes" / "Level.json")
      << R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "fields": {)"
      << R"("model": "models/good.glb", "material": {"mainTexture": "course/road"}}}]},)"
      << R"({"name": "B", "components": [{"type": "MeshRenderer", "fields": {"model": "models/broken.glb"}}]},)"
      << R"({"name": "C", "components": [{"type": "MeshRenderer", "fields": {"model": "models/gone.glb",)"
      << R"("material": {"mainTexture": "course/lost"}}}]}]})";
  const std::string credits =
      "- `assets/models/good.glb`\n- `assets/models/broken.glb`\n- `assets/textures/course/road.png`\n"
      "- `assets/textures/course/spare.png`\n- `assets/textures/course/old.png`\n";

  std::vector<std::string> problems = AssetProblems(assets, credits);
  // spare.png is credited but unused; nothing else is wrong with the good files.
  const std::vector<std::string> expected = {
      "assets/models/broken.glb does not load",
      "assets/textures/course/spare.png is not used by any scene",
      "CREDITS.md lists assets/textures/course/old.png, which does not exist",
      "a scene uses assets/models/gone.glb, which does not exist",
      "a scene uses texture course/lost, which does not exist",
  };
  for (const std::string& want : expected) {
    bool found = false;
    // True when the problem starts with the wanted text. Only the start is compared because the
    // loader's own error follows "does not load".
    for (const std::string& p : problems) found = found || p.rfind(want, 0) == 0;
    EXPECT_TRUE(found) << "no problem reported starting \"" << want << "\"";
  }
  // All five were found above, so an equal count means no sixth problem was reported, for instance
  // against good.glb or road.png.
  EXPECT_EQ(problems.size(), expected.size()) << ::testing::PrintToString(problems);

  // An uncredited file is named too.
  problems = AssetProblems(assets, "- `assets/models/good.glb`\n");
  bool uncredited = false;
  for (const std::string& p : problems)
    uncredited = uncredited || p == "assets/textures/course/road.png is not listed in CREDITS.md";
  EXPECT_TRUE(uncredited) << ::testing::PrintToString(problems);
}

}  // namespace
}  // namespace airtime::testing
