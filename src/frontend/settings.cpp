/*
 * Reads and writes the player's settings straight through the preferences store, with no copy held
 * in memory. Ranges are applied on both sides: setters clamp before storing, and getters clamp
 * again, so an out-of-range number already in the store still comes out usable. Window settings
 * are also passed on to the screen.
 */
#include "frontend/settings.h"

#include <algorithm>

#include "platform/present/ui/screen.h"
#include "platform/storage/preferences.h"

namespace airtime {
namespace {

void Store(const char* key, int value) {
  Preferences::SetInt(key, value);
  Preferences::Save();
}

}  // namespace

int GameSettings::MusicVolume() { return std::clamp(Preferences::GetInt(kMusicVolume, 80), 0, 100); }
int GameSettings::EffectsVolume() { return std::clamp(Preferences::GetInt(kEffectsVolume, 100), 0, 100); }
int GameSettings::QualityPreset() { return std::clamp(Preferences::GetInt(kQualityPreset, 0), 0, 3); }
bool GameSettings::Fullscreen() { return Preferences::GetInt(kFullscreen, 0) != 0; }

WindowSize GameSettings::Window() {
  return {std::max(320, Preferences::GetInt(kWindowWidth, Screen::kDefaultWidth)),
          std::max(240, Preferences::GetInt(kWindowHeight, Screen::kDefaultHeight))};
}

void GameSettings::SetMusicVolume(int volume) { Store(kMusicVolume, std::clamp(volume, 0, 100)); }
void GameSettings::SetEffectsVolume(int volume) { Store(kEffectsVolume, std::clamp(volume, 0, 100)); }
void GameSettings::SetQualityPreset(int preset) { Store(kQualityPreset, std::clamp(preset, 0, 3)); }

void GameSettings::SetFullscreen(bool fullscreen) {
  Store(kFullscreen, fullscreen ? 1 : 0);
  ApplyWindow();
}

void GameSettings::SetWindow(WindowSize size) {
  // Not saved here: the Store call for the height saves both numbers together.
  Preferences::SetInt(kWindowWidth, std::max(320, size.width));
  Store(kWindowHeight, std::max(240, size.height));
  ApplyWindow();
}

// Reads the mode and size back from the store, so the setters call it only after storing.
void GameSettings::ApplyWindow() {
  WindowSize size = Window();
  Screen::RequestWindow({Fullscreen(), size.width, size.height});
}

}  // namespace airtime
