#pragma once
// The presentation of a windowed run: the same model systems as headless (input, UI events, audio)
// fed by SDL, and the front end that draws. Installed in the order the frame needs them.

#include "platform/present/sdl/sdl_window.h"

namespace airtime {

class Engine;
class InputSystem;
class UIEventSystem;
class AudioSystem;
class SdlFrontEnd;

struct WindowedPresent {
  SdlFrontEnd* frontEnd = nullptr;  // null: the window could not be opened and nothing was added
  InputSystem* input = nullptr;
  UIEventSystem* ui = nullptr;
  AudioSystem* audio = nullptr;
};

// Opens the window, then adds InputSystem (pumped from SDL's events), UIEventSystem, AudioSystem
// (OpenAL, or a silent mixer when there is no sound device) and the front end to `engine`.
WindowedPresent InstallWindowedPresent(Engine& engine, const WindowOptions& options);

}  // namespace airtime
