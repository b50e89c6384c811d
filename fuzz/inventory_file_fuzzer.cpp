// Any bytes as "Inventory.json", read the way the store reads it on first use. Besides no crash:
// an inventory that was read writes back to text that reads back the same; a refused text leaves
// the inventory untouched; and after any load the file on disk (if any) loads without a fault.

#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "persistence/inventory.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/path.h"

using namespace airtime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUp();
  fuzz::EmptyScratchDirectory();
  const std::string text(fuzz::AsText(data, size));

  Inventory read;
  std::string error;
  if (Inventory::FromText(text, read, error)) {
    const std::string written = read.ToText();
    Inventory again;
    if (!Inventory::FromText(written, again, error) || again.ToText() != written)
      fuzz::Fail("an inventory read from a file does not read back the same");
  } else {
    if (error.empty()) fuzz::Fail("a refused inventory text gave no reason");
    if (read.ToText() != Inventory().ToText()) fuzz::Fail("a refused inventory text changed the inventory");
  }

  fuzz::WriteRaw(PathJoin(DataDirectory::Path(), Inventory::kFileName), text);
  Inventory::Load();
  Inventory::Save();
  fuzz::ResetLogCounts();
  Inventory::Load();
  if (fuzz::LoggedProblems() != 0) fuzz::Fail("the file left behind by a load is not a good inventory");
  Inventory::Instance.reset();
  return 0;
}
