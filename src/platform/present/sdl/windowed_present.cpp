/*
 * Opens the window before touching the engine, so a failure returns all null pointers and leaves
 * the engine unchanged. After that it adds input, UI events, audio and the front end, in that
 * order.
 */
#include "platform/present/sdl/windowed_present.h"

#include "platform/core/engine.h"
#include "platform/present/audio/audio_system.h"
#include "platform/present/audio/openal/openal_mixer.h"
#include "platform/present/headless/headless_mixer.h"
#include "platform/present/input/input_system.h"
#include "platform/present/sdl/sdl_front_end.h"
#include "platform/present/ui/ui_event_system.h"

namespace airtime {

WindowedPresent InstallWindowedPresent(Engine& engine, const WindowOptions& options) {
  auto frontEnd = std::make_unique<SdlFrontEnd>(engine);
  if (!frontEnd->Open(options)) return {};
  WindowedPresent present;
  // Input is added before the front end but pumps it, so a plain pointer is taken here. Moving the
  // unique_ptr later does not move the object, but the pointer must not be used after the front
  // end is destroyed.
  SdlFrontEnd* raw = frontEnd.get();
  present.input = engine.AddSystem(std::make_unique<InputSystem>([raw](InputState& input) { raw->Pump(input); }));
  present.ui = engine.AddSystem(std::make_unique<UIEventSystem>());
  std::unique_ptr<AudioMixer> mixer = OpenAlMixer::Open();
  // Without a sound device voices still run their length, so game logic that waits on them holds.
  if (!mixer) mixer = std::make_unique<HeadlessMixer>();
  present.audio = engine.AddSystem(std::make_unique<AudioSystem>(std::move(mixer)));
  present.frontEnd = engine.AddSystem(std::move(frontEnd));
  return present;
}

}  // namespace airtime
