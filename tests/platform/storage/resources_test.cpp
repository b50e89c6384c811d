/*
 * Checks how a resource name is turned into a file below the root: the exact path is tried first,
 * then known extensions. The fixture builds a small tree in a temporary directory, makes it the
 * shared root and resets the root afterwards. A missing resource gives an empty result and no log
 * entry, while a path that leaves the root is refused with an error.
 */
#include "platform/storage/resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_env.h"

namespace airtime {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {
    std::filesystem::create_directories(dir.Path() / "CrossPromotion/Developers");
    testing::WriteFile(dir.File("CrossPromotion/Developers/Halvenor.xml"), "<games/>\n");
    // Exists with and without an extension, so loading "Quillet" shows that the exact path wins.
    testing::WriteFile(dir.File("CrossPromotion/Developers/Quillet"), "exact");
    testing::WriteFile(dir.File("CrossPromotion/Developers/Quillet.txt"), "with extension");
    testing::WriteFile(dir.File("notes.txt"), "txt");
    testing::WriteFile(dir.File("notes.json"), "json");
    Resources::SetRoot(dir.Path().string());
  }
  ~ResourcesTest() override { Resources::SetRoot(""); }
  testing::TempDir dir;
  ScopedLogCapture log;
};

TEST_F(ResourcesTest, PathAsGivenFirstThenEachExtensionInOrder) {
  auto halvenor = Resources::LoadText("CrossPromotion/Developers/Halvenor");
  ASSERT_TRUE(halvenor);
  // The result carries the path as asked for, without the extension that matched.
  EXPECT_EQ(halvenor->path, "CrossPromotion/Developers/Halvenor");
  EXPECT_EQ(halvenor->text, "<games/>\n");
  EXPECT_EQ(Resources::LoadText("CrossPromotion/Developers/Quillet")->text, "exact");
  EXPECT_EQ(Resources::LoadText("notes")->text, "txt");
  EXPECT_EQ(Resources::LoadText("notes.json")->text, "json");
  EXPECT_TRUE(log->Entries().empty());
}

TEST_F(ResourcesTest, MissingIsEmptyAndEscapingIsRefused) {
  EXPECT_FALSE(Resources::LoadText("CrossPromotion/Developers/Pellory"));
  EXPECT_FALSE(Resources::LoadText("CrossPromotion/Developers"));  // a directory is no asset
  EXPECT_TRUE(log->Entries().empty());
  // The last path starts inside the root, but its two ".." steps climb one level above it.
  for (const char* path : {"../etc/passwd", "/etc/passwd", "CrossPromotion/../../x"}) {
    EXPECT_FALSE(Resources::LoadText(path)) << path;
    EXPECT_TRUE(log->Contains(LogLevel::Error, std::string("Refused resource path \"") + path)) << path;
  }
}

TEST(ResourcesDefault, RootIsTheRepositoryResourcesFolder) {
  EXPECT_EQ(Resources::Root(), std::string(AIRTIME_ASSET_DIR) + "/Resources");
}

}  // namespace
}  // namespace airtime
