// The record-file service's save thread: files reach the disk in the order they were handed over,
// and a newer text for a file still waiting replaces it in its place, so the inventory written
// before a save is never overtaken by it.

#include "persistence/record_file.h"

#include <string>
#include <vector>

#include "platform/storage/file_ops.h"
#include "tests/persistence/save_fixture.h"

namespace airtime::testing {
namespace {

// Real file operations that note which file each finished write replaced, in order.
class RenameLog final : public FileOps {
 public:
  int Rename(const char* from, const char* to) override {
    std::string target(to);
    order.push_back(target.substr(target.rfind('/') + 1));
    return FileOps::Rename(from, to);
  }
  std::vector<std::string> order;
};

TEST_F(SaveFixture, WritesLandInTheOrderGivenAndANewerTextTakesTheOlderOnesPlace) {
  const RecordFile inventory("Inventory.json", "Inventory");
  const RecordFile save("SavedGame.json", "Save");
  RenameLog renames;
  {
    ScopedFileOps scoped(&renames);
    RecordFile::WriteInBackground(true);
    for (int round = 0; round < 50; ++round) {
      inventory.Write("items " + std::to_string(round));
      save.Write("coins " + std::to_string(round));
    }
    RecordFile::WaitForPendingWrites();
    RecordFile::WriteInBackground(false);
  }
  EXPECT_EQ(ReadFile(dir.File("Inventory.json")), "items 49");
  EXPECT_EQ(ReadFile(dir.File("SavedGame.json")), "coins 49");
  ASSERT_FALSE(renames.order.empty());
  EXPECT_EQ(renames.order.front(), "Inventory.json") << "the first file handed over is written first";
  EXPECT_EQ(renames.order.back(), "SavedGame.json") << "and the last one last";
  for (size_t i = 1; i < renames.order.size(); ++i)
    EXPECT_NE(renames.order[i], renames.order[i - 1]) << "the two files alternate at write " << i;
}

}  // namespace
}  // namespace airtime::testing
