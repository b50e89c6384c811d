#pragma once
// Names of an enumeration's members, so scene files can write "NextScene": "MainMenu".
// Specialise EnumNames next to the enum's declaration (it is tiny and has no other dependencies):
//
//   enum class Scenes : int32_t { SplashScreen, MainMenu, LevelSelection, PlayerSelection, GamePlay };
//   template <>
//   struct airtime::EnumNames<Scenes> {
//     static constexpr airtime::EnumName<Scenes> kEntries[] = {
//         {Scenes::SplashScreen, "SplashScreen"}, {Scenes::MainMenu, "MainMenu"},
//         {Scenes::LevelSelection, "LevelSelection"}, {Scenes::PlayerSelection, "PlayerSelection"},
//         {Scenes::GamePlay, "GamePlay"}};
//   };
//
// A scene file may then give the member by name or by number; numbers must be one of the listed
// values. An enum without a specialisation is accepted by number only (any value).

namespace airtime {

template <typename E>
struct EnumName {
  E value;
  const char* name;
};

// Primary template: no names. Specialise with `static constexpr EnumName<E> kEntries[] = {...};`.
template <typename E>
struct EnumNames {};

}  // namespace airtime
