#include "platform/present/web/web_present.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/audio/audio_system.h"
#include "platform/present/audio/openal/openal_mixer.h"
#include "platform/present/headless/headless_mixer.h"
#include "platform/present/input/input.h"
#include "platform/present/input/input_system.h"
#include "platform/present/render/camera.h"
#include "platform/present/render/quality.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/screen.h"
#include "platform/present/ui/text.h"
#include "platform/present/ui/ui_event_system.h"
#include "platform/present/ui/ui_layout.h"
#include "platform/present/web/web_front_end.h"

namespace airtime {
namespace {

struct LoopState {
  Engine* engine = nullptr;
  WebLoop loop;
  double lastMs = 0;
  long frames = 0;
  bool ended = false;
  std::string scene;  // the active scene the page was last told of
};

LoopState g_loop;

// A hidden tab is a minimised window: the level pauses, and what is unsaved is saved. The browser
// runs no more frames while hidden, so one frame of no time applies the pause now; the page then
// suspends the sound (browser/shell/airtime-pre.js) and the player comes back to the pause panel.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (!e->hidden) return EM_FALSE;
  Input::State().FeedFocusLost();
  if (g_loop.engine && !g_loop.ended && g_loop.frames > 0) g_loop.engine->RunFrame(0);
  if (g_loop.loop.hidden) g_loop.loop.hidden();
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
  // The page keeps its own buttons out of the way of a level's touch controls.
  if (const std::string& scene = s.engine->Scenes().ActiveName(); scene != s.scene) {
    s.scene = scene;
    EM_ASM(
        {
          if (Module.onSceneShown) Module.onSceneShown(UTF8ToString($0));
        },
        scene.c_str());
  }
  // What the first frame did not need downloads now (browser/late-files.txt).
  if (++s.frames == 1) {
    EM_ASM({
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  }
}

}  // namespace

// What the page's tests wait on and check, as JSON: frames run, the active scene, the main camera,
// the time scale and the global audio pause.
extern "C" EMSCRIPTEN_KEEPALIVE const char* airtime_probe() {
  static std::string text;
  if (!g_loop.engine) return "{}";
  Vector3 camera{0, 0, 0};
  if (Camera* main = Camera::Main()) camera = main->GetTransform().Position();
  text = "{\"frames\":" + std::to_string(g_loop.frames) + ",\"scene\":\"" + g_loop.engine->Scenes().ActiveName() +
         "\",\"camera\":[" + std::to_string(camera.x) + "," + std::to_string(camera.y) + "," +
         std::to_string(camera.z) + "],\"timeScale\":" + std::to_string(Time::TimeScale()) +
         ",\"audioPaused\":" + (AudioListener::Pause() ? "true" : "false") + "}";
  return text.c_str();
}

// The UI as laid out this frame, for the page's tests of the phone layout and of the world's look:
// the drawing buffer's size and every image and text drawn (alpha above zero) with its rectangle in
// buffer pixels, top-left origin, and whether it is a button that takes touches now.
extern "C" EMSCRIPTEN_KEEPALIVE const char* airtime_ui_layout() {
  static std::string text;
  auto number = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
  const int height = Screen::Height();
  text = "{\"width\":" + std::to_string(Screen::Width()) + ",\"height\":" + std::to_string(height) + ",\"items\":[";
  bool first = true;
  for (const UIDrawItem& item : BuildUIDrawList()) {
    const bool image = dynamic_cast<Image*>(item.graphic) != nullptr;
    if ((!image && !dynamic_cast<Text*>(item.graphic)) || item.color.a <= 0.01f) continue;
    const GameObject& object = item.graphic->GetGameObject();
    const Button* button = object.GetComponent<Button>();
    const bool touchable = button && button->interactable && item.interactable && item.blocksRaycasts;
    const Rect& r = item.screenRect;
    text += std::string(first ? "" : ",") + "{\"path\":\"" + object.Path() + "\",\"rect\":[" + number(r.x) + "," +
            number(static_cast<float>(height) - r.YMax()) + "," + number(r.width) + "," + number(r.height) +
            "],\"kind\":\"" + (image ? "image" : "text") + "\",\"button\":" + (touchable ? "true" : "false") + "}";
    first = false;
  }
  text += "]}";
  return text.c_str();
}

// For the page's test of the world's look: the frames after this are drawn without shadows (0) or as
// the preset has them (1), everything else alike.
extern "C" EMSCRIPTEN_KEEPALIVE void airtime_draw_shadows(int on) {
  if (on) {
    Quality::SetOverride(std::nullopt);
    return;
  }
  QualitySettings settings = Quality::SettingsFor(Quality::Active());
  settings.shadowMapSize = 0;
  Quality::SetOverride(settings);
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
  // Browsers keep the sound off until the first click or key press; OpenAL resumes it then.
  std::unique_ptr<AudioMixer> mixer = OpenAlMixer::Open();
  if (!mixer) mixer = std::make_unique<HeadlessMixer>();
  present.audio = engine.AddSystem(std::make_unique<AudioSystem>(std::move(mixer)));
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
