/*
 * Puts the input, UI event and audio systems on an engine for a run without a window, and connects
 * a timed input script to them. Installation has to come first, because attaching a script looks
 * the InputSystem up on the engine and fails when there is none. After that the script player
 * works as a pump of the input system, feeding the InputState it is handed.
 */
#include "platform/present/headless/headless_present.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/present/audio/audio_system.h"
#include "platform/present/input/input_system.h"
#include "platform/present/ui/screen.h"
#include "platform/present/ui/ui_event_system.h"

namespace airtime {

HeadlessPresent InstallHeadlessPresent(Engine& engine, std::unique_ptr<AudioMixer> mixer, int width, int height) {
  Screen::SetSize(width, height);
  HeadlessPresent present;
  // Order matters: the input state moves on before the UI turns it into clicks.
  present.input = engine.AddSystem(std::make_unique<InputSystem>());
  present.ui = engine.AddSystem(std::make_unique<UIEventSystem>());
  present.audio = engine.AddSystem(std::make_unique<AudioSystem>(std::move(mixer)));
  return present;
}

HeadlessPresent InstallHeadlessPresent(Engine& engine, int width, int height) {
  auto mixer = std::make_unique<HeadlessMixer>();
  // Taken before the move below leaves `mixer` empty. Ownership goes on to the AudioSystem, so
  // `present.mixer` only observes it.
  HeadlessMixer* recorder = mixer.get();
  HeadlessPresent present = InstallHeadlessPresent(engine, std::move(mixer), width, height);
  present.mixer = recorder;
  return present;
}

bool AttachInputScript(Engine& engine, const std::string& file, bool quitWhenDone) {
  InputScript script;
  std::string error;
  if (!LoadInputScript(file, script, error)) {
    Log::Error(error);
    return false;
  }
  return AttachInputScript(engine, std::move(script), quitWhenDone);
}

bool AttachInputScript(Engine& engine, InputScript script, bool quitWhenDone) {
  auto* input = engine.GetSystem<InputSystem>();
  if (!input) {
    Log::Error("Input script " + script.name + ": no input system to play it into");
    return false;
  }
  auto player = std::make_shared<InputScriptPlayer>(engine, std::move(script), quitWhenDone);
  // The lambda's shared_ptr keeps the player alive after this function returns. The player holds
  // `engine` by reference, so the engine must outlive the pump.
  input->AddPump([player](InputState& state) { player->Pump(state); });
  return true;
}

}  // namespace airtime
