// Any bytes as "preferences.json". A store that loads saves to a file that loads back the same
// values with no complaint; a damaged file is set aside and the store starts empty.

#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/storage/path.h"
#include "platform/storage/preferences.h"

using namespace airtime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUp();
  fuzz::EmptyScratchDirectory();
  const std::string path = PathJoin(fuzz::ScratchDirectory(), Preferences::kFileName);
  fuzz::WriteRaw(path, fuzz::AsText(data, size));

  PreferencesStore store(path);
  if (store.Load()) {
    store.SetInt("RateUs", store.GetInt("RateUs") + 1);
    if (!store.Save()) fuzz::Fail("a loaded store could not be saved");
    fuzz::ResetLogCounts();
    PreferencesStore again(path);
    if (!again.Load() || fuzz::LoggedProblems() != 0) fuzz::Fail("a saved store does not load cleanly");
    if (again.GetInt("RateUs") != store.GetInt("RateUs")) fuzz::Fail("a saved value did not come back");
  } else if (store.HasKey("RateUs")) {
    fuzz::Fail("a damaged file left values behind");
  }
  return 0;
}
