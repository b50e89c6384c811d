#include "platform/present/web/web_present.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/present/audio/audio_system.h"
#include "platform/present/input/input.h"
#include "platform/present/input/input_system.h"
#include "platform/present/render/camera.h"
#include "platform/present/ui/ui_event_system.h"
#include "platform/present/web/web_front_end.h"
#include "platform/present/web/web_mixer.h"

namespace airtime {
namespace {

struct LoopState {
  Engine* engine = nullptr;
  WebLoop loop;
  double lastMs = 0;
  long frames = 0;
  bool ended = false;
};

LoopState g_loop;

// The page tells the game when the player's gone, so what is unsaved is saved (see airtime.js).
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (e->hidden) Input::State().FeedFocusLost();  // a hidden tab is a minimised window: the level pauses
  if (e->hidden && g_loop.loop.hidden) g_loop.loop.hidden();
  return EM_FALSE;
}

void EndLoop() {
  if (g_loop.ended) return;
  g_loop.ended = true;
  emscripten_cancel_main_loop();
  if (g_loop.loop.finished) g_loop.loop.finished();
  // Lets the page know (tests wait for it; the page shows that the game has closed).
  EM_ASM({
    if (Module.onGameEnded) Module.onGameEnded();
  });
}

void Frame() {
  LoopState& s = g_loop;
  if (s.ended) return;
  if (s.engine->QuitRequested() || (s.loop.done && s.loop.done(*s.engine, s.frames))) {
    EndLoop();
    return;
  }
  double now = emscripten_get_now();
  // The first frame and frames after the tab slept run one fixed step; the engine caps catch-up.
  double delta = s.frames == 0 ? s.engine->Options().frameStep : std::clamp((now - s.lastMs) / 1000.0, 0.0, 0.25);
  s.lastMs = now;
  s.engine->RunFrame(delta);
  ++s.frames;
}

}  // namespace

// What the page's tests wait on and check, as JSON: frames run, the active scene, the main camera.
extern "C" EMSCRIPTEN_KEEPALIVE const char* airtime_probe() {
  static std::string text;
  if (!g_loop.engine) return "{}";
  Vector3 camera{0, 0, 0};
  if (Camera* main = Camera::Main()) camera = main->GetTransform().Position();
  text = "{\"frames\":" + std::to_string(g_loop.frames) + ",\"scene\":\"" + g_loop.engine->Scenes().ActiveName() +
         "\",\"camera\":[" + std::to_string(camera.x) + "," + std::to_string(camera.y) + "," +
         std::to_string(camera.z) + "]}";
  return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void airtime_page_hidden() {
  if (g_loop.loop.hidden) g_loop.loop.hidden();
}

WebPresent InstallWebPresent(Engine& engine, const WebCanvasOptions& options) {
  auto frontEnd = std::make_unique<WebFrontEnd>(engine);
  if (!frontEnd->Open(options)) return {};
  WebPresent present;
  WebFrontEnd* raw = frontEnd.get();
  present.input = engine.AddSystem(std::make_unique<InputSystem>([raw](InputState& input) { raw->Pump(input); }));
  if (!raw->StartInput(present.input->State())) Log::Warning("Input: the page's events do not reach the game");
  present.ui = engine.AddSystem(std::make_unique<UIEventSystem>());
  present.audio = engine.AddSystem(std::make_unique<AudioSystem>(std::make_unique<WebMixer>()));
  present.frontEnd = engine.AddSystem(std::move(frontEnd));
  return present;
}

void RunWebLoop(Engine& engine, WebLoop loop) {
  g_loop.engine = &engine;
  g_loop.loop = std::move(loop);
  g_loop.lastMs = emscripten_get_now();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  // 0 frames per second: the browser's display refresh paces the loop. The last argument makes the
  // call leave main without returning, so main's locals (the engine) stay where they are.
  emscripten_set_main_loop(Frame, 0, 1);
}

}  // namespace airtime
