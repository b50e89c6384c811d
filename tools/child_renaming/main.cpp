// child_renaming: names the children of one object in a scene file after that object's
// ChildRenaming pattern, the way level designers number their level buttons.
//
//   child_renaming assets/scenes/LevelSelection.json Canvas/LevelButtons [--dry-run]

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/child_renaming/scene_child_renaming.h"

namespace {

bool ReadText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  text = out.str();
  return true;
}

// Written beside the file first, so a failed write never leaves half a scene.
bool WriteText(const std::string& path, const std::string& text) {
  std::string temporary = path + ".renaming";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!(out << text) || !out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "--dry-run")) {
    std::fprintf(stderr, "usage: %s SCENE_FILE OBJECT_PATH [--dry-run]\n", argv[0]);
    return 2;
  }
  const std::string file = argv[1];
  std::string text;
  if (!ReadText(file, text)) {
    std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
    return 1;
  }
  nlohmann::ordered_json scene;
  try {
    scene = nlohmann::ordered_json::parse(text, nullptr, true, true);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: not valid JSON: %s\n", file.c_str(), e.what());
    return 1;
  }
  airtime::SceneRenameResult result = airtime::RenameChildrenInScene(scene, argv[2], file);
  if (!result.Ok()) {
    std::fprintf(stderr, "%s\n", result.error.c_str());
    return 1;
  }
  for (const airtime::ChildRename& r : result.renamed) std::printf("%s -> %s\n", r.from.c_str(), r.to.c_str());
  if (argc == 4) return 0;
  if (!WriteText(file, scene.dump(2) + "\n")) {
    std::fprintf(stderr, "%s: cannot be written\n", file.c_str());
    return 1;
  }
  return 0;
}
