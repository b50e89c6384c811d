#pragma once
// The presentation of a run in a web page: the same model systems as headless and on the desktop
// (input, UI events, audio) fed by the page, and the front end that draws on WebGL 2. Also the
// browser's frame loop, which replaces the desktop's blocking one: the page calls the game once per
// display refresh.

#include <functional>

#include "platform/present/web/web_canvas.h"

namespace airtime {

class Engine;
class InputSystem;
class UIEventSystem;
class AudioSystem;
class WebFrontEnd;

struct WebPresent {
  WebFrontEnd* frontEnd = nullptr;  // null: the page has no usable WebGL 2 and nothing was added
  InputSystem* input = nullptr;
  UIEventSystem* ui = nullptr;
  AudioSystem* audio = nullptr;
};

// Opens the canvas, then adds InputSystem (fed by the page's events), UIEventSystem, AudioSystem
// (Web Audio) and the front end to `engine`.
WebPresent InstallWebPresent(Engine& engine, const WebCanvasOptions& options = {});

struct WebLoop {
  // Asked before each frame; true ends the loop (and calls `finished`).
  std::function<bool(Engine&, long frames)> done;
  // After the last frame, and when the page is hidden or closed (work the game still owes, such as
  // unsaved preferences, is handed over then: a page may never come back).
  std::function<void()> finished;
  std::function<void()> hidden;
};

// Runs the engine's frames on the browser's display refresh, with real frame times. In the browser
// this does not return: the page owns the loop and the call unwinds the caller's frames, whose
// stack is then reused, so `engine` must not live on the stack.
void RunWebLoop(Engine& engine, WebLoop loop);

}  // namespace airtime
