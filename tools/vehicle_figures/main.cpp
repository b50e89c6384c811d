// vehicle_figures SCENE FIGURES [--check]: measures the scene's vehicles and writes the figures file,
// or with --check says whether the committed file is what the vehicles measure (exit 1 when stale).

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "proving_ground.h"

// Reads the scene, measures its vehicles into one text, prints that text, then either compares it
// with the figures file or overwrites the file. Bad arguments, a scene that fails to parse or a
// failed measurement exit with 2 before the figures file is opened.
int main(int argc, char** argv) {
  using namespace airtime;
  if (argc < 3) {
    std::fprintf(stderr, "usage: vehicle_figures GAMEPLAY.json FIGURES.txt [--check]\n");
    return 2;
  }
  const bool check = argc > 3 && std::string(argv[3]) == "--check";
  std::ifstream in(argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  JsonParseResult scene = ParseSceneText(text.str(), argv[1]);
  if (!scene.Ok()) {
    std::fprintf(stderr, "%s\n", scene.error.c_str());
    return 2;
  }
  std::vector<VehicleFigures> figures;
  try {
    // Each measurement builds fresh proving grounds, so no vehicle's run affects the next; their
    // setup errors arrive as exceptions.
    for (const Json& vehicle : SceneVehicles(scene.value)) figures.push_back(MeasureVehicle(vehicle));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
    return 2;
  }
  // Without this, a header with no figures would replace the file.
  if (figures.empty()) {
    std::fprintf(stderr, "%s: no vehicles\n", argv[1]);
    return 2;
  }
  const std::string measured = FiguresText(figures);
  std::fputs(measured.c_str(), stdout);
  if (check) {
    std::ifstream old(argv[2]);
    std::stringstream committed;
    committed << old.rdbuf();
    // Compares whole texts, header included, after rounding: top speeds 41.23 and 41.24 both print
    // 41.2 and match. A missing file reads as empty, so it counts as stale.
    if (committed.str() == measured) return 0;
    std::fprintf(stderr, "%s is not what the vehicles measure: run vehicle_figures %s %s\n", argv[2], argv[1], argv[2]);
    return 1;
  }
  std::ofstream out(argv[2]);
  out << measured;
  return out ? 0 : 2;
}
