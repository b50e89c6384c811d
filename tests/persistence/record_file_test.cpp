// The record-file service's save thread: files reach the disk in the order they were handed over,
// and a newer text for a file still waiting replaces it and takes its turn at the end, so a save
// written after the inventory never reaches the disk before it.

#include "persistence/record_file.h"

#include <future>
#include <string>
#include <vector>

#include "platform/storage/file_ops.h"
#include "tests/persistence/save_fixture.h"

namespace airtime::testing {
namespace {

// Real file operations that note which file each finished write replaced, in order. The first
// write waits, once the thread is inside it, until the test has handed over all the others, so they
// all queue up behind it whatever the machine's speed.
class RenameLog final : public FileOps {
 public:
  int Rename(const char* from, const char* to) override {
    if (order.empty()) {
      entered.set_value();
      released.get_future().wait();
    }
    std::string target(to);
    order.push_back(target.substr(target.rfind('/') + 1));
    return FileOps::Rename(from, to);
  }
  std::vector<std::string> order;
  std::promise<void> entered, released;
};

TEST_F(SaveFixture, WritesLandInTheOrderOfTheirNewestTextsAndOlderWaitingTextsAreDropped) {
  const RecordFile inventory("Inventory.json", "Inventory");
  const RecordFile save("SavedGame.json", "Save");
  RenameLog renames;
  {
    ScopedFileOps scoped(&renames);
    RecordFile::WriteInBackground(true);
    for (int round = 0; round < 50; ++round) {
      inventory.Write("items " + std::to_string(round));
      if (round == 0) renames.entered.get_future().wait();  // the thread is inside the first write
      save.Write("coins " + std::to_string(round));
    }
    renames.released.set_value();
    RecordFile::WaitForPendingWrites();
    RecordFile::WriteInBackground(false);
  }
  EXPECT_EQ(ReadFile(dir.File("Inventory.json")), "items 49");
  EXPECT_EQ(ReadFile(dir.File("SavedGame.json")), "coins 49");
  // The first write, then the newest text of each file in the order handed over: every older text
  // that waited was dropped, and the save written last reaches the disk last.
  EXPECT_EQ(renames.order, (std::vector<std::string>{"Inventory.json", "Inventory.json", "SavedGame.json"}));
}

}  // namespace
}  // namespace airtime::testing
