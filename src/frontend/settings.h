#pragma once
// The player's settings, kept in the preferences store and written to disk at every change:
//   "MusicVolume", "EffectsVolume"  0..100 (80 and 100 at first)
//   "QualityPreset"                 0 auto, 1 low, 2 medium, 3 high
//   "Fullscreen"                    0 or 1
//   "WindowWidth", "WindowHeight"   the window's size when not fullscreen
// The sound and the renderer read the volumes and the quality from the store; the window mode is
// handed to the window here. The steering mode is the process-wide mobile steering mode, in memory
// only, as the main menu's steering buttons set it.

#include <array>
#include <cstdint>

namespace airtime {

struct WindowSize {
  int width;
  int height;
};

class GameSettings {
 public:
  static constexpr const char* kMusicVolume = "MusicVolume";
  static constexpr const char* kEffectsVolume = "EffectsVolume";
  static constexpr const char* kQualityPreset = "QualityPreset";
  static constexpr const char* kFullscreen = "Fullscreen";
  static constexpr const char* kWindowWidth = "WindowWidth";
  static constexpr const char* kWindowHeight = "WindowHeight";

  // The window sizes offered, smallest first; a phone-shaped one for trying the touch layout.
  static constexpr std::array<WindowSize, 5> kWindowSizes{
      {{844, 390}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}}};
  static constexpr const char* kQualityNames[] = {"Auto", "Low", "Medium", "High"};

  static int MusicVolume();
  static int EffectsVolume();
  static int QualityPreset();
  static bool Fullscreen();
  static WindowSize Window();

  // Each setter holds the value to its range, stores it and saves the store at once.
  static void SetMusicVolume(int volume);
  static void SetEffectsVolume(int volume);
  static void SetQualityPreset(int preset);
  // Stores the window mode and asks the window to take it.
  static void SetFullscreen(bool fullscreen);
  static void SetWindow(WindowSize size);
  static void ApplyWindow();
};

}  // namespace airtime
