#pragma once
// The presentation of a run without a window or sound device: input, UI events and a recording
// mixer, installed in the right order on an engine. The windowed backend installs the same model
// systems around its own pump and mixer.

#include <memory>
#include <string>

#include "platform/present/headless/headless_mixer.h"
#include "platform/present/headless/input_script.h"

namespace airtime {

class Engine;
class InputSystem;
class UIEventSystem;
class AudioSystem;

struct HeadlessPresent {
  InputSystem* input = nullptr;
  UIEventSystem* ui = nullptr;
  AudioSystem* audio = nullptr;
  HeadlessMixer* mixer = nullptr;
};

// Adds InputSystem, UIEventSystem and AudioSystem (over a HeadlessMixer) to `engine` and sets the
// Screen to width x height.
HeadlessPresent InstallHeadlessPresent(Engine& engine, int width = 1280, int height = 720);
// The same over another mixer (an offline capture's); `mixer` in the result stays null.
HeadlessPresent InstallHeadlessPresent(Engine& engine, std::unique_ptr<AudioMixer> mixer, int width = 1280,
                                       int height = 720);

// Loads `file` and plays it through the engine's InputSystem. False, with the fault logged, when
// the script cannot be read or parsed, or no InputSystem is installed.
bool AttachInputScript(Engine& engine, const std::string& file, bool quitWhenDone);
bool AttachInputScript(Engine& engine, InputScript script, bool quitWhenDone);

}  // namespace airtime
