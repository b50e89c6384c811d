#pragma once
// Feeds SDL's input events into the engine's InputState: the mouse (the model makes the left button
// a touch), real touches, keys (Escape and Android's back key as the back key), game controllers
// through SDL's game controller API (the model applies the dead zone), and focus loss.

#include <cstdint>
#include <map>

union SDL_Event;

namespace airtime {

class InputState;

class SdlInput {
 public:
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Window size in SDL's event coordinates and the framebuffer size the game's screen is measured in.
  void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  // Translates one event; events that are not input are ignored.
  void Handle(const SDL_Event& event, InputState& input);

 private:
  int PadFor(int32_t instanceId) const;
  int FingerFor(int64_t touchFinger, bool create);

  float scaleX_ = 1, scaleY_ = 1;
  int pixelWidth_ = 1, pixelHeight_ = 1;
  bool controllersStarted_ = false;
  std::map<int32_t, int> pads_;           // SDL joystick instance -> pad slot
  std::map<int32_t, void*> controllers_;  // SDL joystick instance -> SDL_GameController*
  std::map<int64_t, int> fingers_;        // SDL finger -> finger id
  int nextFinger_ = 0;
};

}  // namespace airtime
