#pragma once
// The game's scenes. A scene is loaded by the member's name as text, so the scene files carry
// exactly these names.

#include <cstdint>
#include <string>

#include "platform/scene/enum_names.h"

namespace airtime {

enum class Scenes : int32_t {
  SplashScreen = 0,
  MainMenu = 1,
  LevelSelection = 2,
  PlayerSelection = 3,
  GamePlay = 4,
};

template <>
struct EnumNames<Scenes> {
  static constexpr EnumName<Scenes> kEntries[] = {
      {Scenes::SplashScreen, "SplashScreen"},
      {Scenes::MainMenu, "MainMenu"},
      {Scenes::LevelSelection, "LevelSelection"},
      {Scenes::PlayerSelection, "PlayerSelection"},
      {Scenes::GamePlay, "GamePlay"},
  };
};

// The scene name of a member; a value outside the enumeration gives its number as text, which no
// scene carries, so loading it fails with a logged error instead of loading a wrong scene.
std::string SceneName(Scenes scene);

}  // namespace airtime
