#include "tests/support/test_env.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace airtime::testing {
namespace {

// Every test process gets a data home of its own, so a test that does not pick a data directory
// never reads another test's preferences (ctest runs them side by side) nor the user's own.
struct PrivateDataHome {
  PrivateDataHome() : dir() { setenv("XDG_DATA_HOME", dir.Path().c_str(), 1); }
  TempDir dir;
};
const PrivateDataHome g_dataHome;

}  // namespace

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "airtime-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  if (!made) throw std::runtime_error("cannot create a temporary directory");
  path_ = made;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

EngineTest::EngineTest() {
  engine = std::make_unique<Engine>(EngineOptions{});
  scenes = std::make_shared<CodeSceneSource>();
  engine->Scenes().SetSource(scenes);
}

EngineTest::~EngineTest() { engine.reset(); }

void EngineTest::AddScene(const std::string& name, CodeSceneSource::Builder builder) {
  scenes->Register(name, std::move(builder));
  auto list = engine->Scenes().BuildList();
  list.push_back(name);
  engine->Scenes().SetBuildList(list);
}

void EngineTest::LoadNow(const std::string& name) {
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(name)) << "scene " << name << " did not load";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace airtime::testing
