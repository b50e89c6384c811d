// Any text as a headless input script: parsed or refused with a message naming the line, and a
// parsed script never goes back in time and keeps its finger ids in range.

#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/present/headless/input_script.h"

using namespace airtime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUp();
  InputScript script;
  std::string error;
  if (!ParseInputScript(std::string(fuzz::AsText(data, size)), "fuzz.input", script, error)) {
    if (error.rfind("fuzz.input:", 0) != 0) fuzz::Fail("a refused script's message does not name the file");
    return 0;
  }
  for (size_t i = 0; i < script.actions.size(); ++i) {
    if (i > 0 && script.actions[i].time < script.actions[i - 1].time) fuzz::Fail("a parsed script goes back in time");
    // Script fingers sit below the finger its clicks use (1000).
    if (script.actions[i].fingerId < 0 || script.actions[i].fingerId >= 1000)
      fuzz::Fail("a finger id out of range was kept");
  }
  return 0;
}
