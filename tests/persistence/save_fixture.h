#pragma once
// A temporary data directory and a fresh save record for each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "persistence/quon_save_load.h"
#include "persistence/save_data.h"
#include "platform/data/json.h"
#include "platform/storage/data_directory.h"
#include "tests/support/test_env.h"

namespace airtime::testing {

class SaveFixture : public ::testing::Test {
 protected:
  SaveFixture() {
    DataDirectory::SetPath(dir.Path().string());
    SaveData::Instance = std::make_shared<SaveData>();
  }
  ~SaveFixture() override {
    // A write still on the save thread would land in the next test's directory.
    Quon_SaveLoad::WriteInBackground(false);
    SaveData::Instance.reset();
    DataDirectory::SetPath("");
  }

  std::string SavePath() const { return dir.File("SavedGame.json"); }
  Json SavedJson() const { return ParseJson(ReadFile(SavePath())).value; }
  void WriteSaved(const Json& j) const { WriteFile(SavePath(), WriteJson(j)); }
  SaveData& Live() { return *SaveData::Instance; }

  TempDir dir;
  ScopedLogCapture log;
};

}  // namespace airtime::testing
