#pragma once
// Shared test fixtures: a temporary directory per test and a headless engine with code-built scenes.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace airtime::testing {

// A fresh directory under the system temp dir, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A headless engine with a code scene source; tests register scenes and run frames.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  // Registers a scene builder and adds the name to the build list.
  void AddScene(const std::string& name, CodeSceneSource::Builder builder);
  // Loads a scene now (outside a frame) and fails the test if it does not become active.
  void LoadNow(const std::string& name);
  Scene& ActiveScene() { return engine->Scenes().ActiveScene(); }
  GameObject* NewObject(const std::string& name = "Object") { return ActiveScene().CreateObject(name); }

  TempDir dataDir;
  ScopedLogCapture log;
  std::unique_ptr<Engine> engine;
  std::shared_ptr<CodeSceneSource> scenes;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

}  // namespace airtime::testing
