/*
 * Checks where the game looks for its content, using throwaway install folders. Each case makes a
 * bin folder, puts a minimal asset folder somewhere near it and compares the root found with the
 * expected path; no match gives an empty string.
 */
#include "app/asset_root.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

namespace fs = std::filesystem;

// A scene build list is all the content these cases create, so the search must accept a folder
// holding nothing else.
void MakeContent(const fs::path& root) {
  fs::create_directories(root / "scenes");
  WriteFile((root / "scenes" / "build_list.json").string(), "[\"MainMenu\"]");
}

TEST(AssetRoot, FoundBesideTheBinaryThenInTheInstalledShareFolder) {
  struct Case {
    const char* name;
    const char* content;  // folder holding scenes/build_list.json, relative to the temp dir; null: none
    const char* found;    // expected root relative to the temp dir; "" for none
  };
  const Case cases[] = {
      {"installed layout", "share/airtime/assets", "share/airtime/assets"},
      {"copied beside the binary", "bin/assets", "bin/assets"},
      {"nothing near the binary", nullptr, ""},
      {"share folder of another game", "share/other/assets", ""},
  };
  for (const Case& c : cases) {
    TempDir prefix;
    fs::create_directories(prefix.Path() / "bin");
    if (c.content) MakeContent(prefix.Path() / c.content);
    const std::string expected = *c.found ? (prefix.Path() / c.found).string() : "";
    EXPECT_EQ(FindAssetRootNear(prefix.Path() / "bin"), expected) << c.name;
  }
}

// Both places hold valid content here, so only the search order decides the result.
TEST(AssetRoot, AFolderBesideTheBinaryWinsOverTheShareFolder) {
  TempDir prefix;
  MakeContent(prefix.Path() / "bin" / "assets");
  MakeContent(prefix.Path() / "share" / "airtime" / "assets");
  EXPECT_EQ(FindAssetRootNear(prefix.Path() / "bin"), (prefix.Path() / "bin" / "assets").string());
}

// Unlike the cases above, this searches from the running test itself, so it needs the real content
// within reach.
TEST(AssetRoot, TheRunningTestFindsTheSourceTreeContent) { EXPECT_FALSE(FindAssetRoot().empty()); }

}  // namespace
}  // namespace airtime::testing
