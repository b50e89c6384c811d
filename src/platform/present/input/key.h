#pragma once
// Keyboard keys the game and the input script can name. Backends map their own key codes onto these.

#include <cstdint>
#include <optional>
#include <string_view>

namespace airtime {

enum class Key : int32_t {
  None = 0,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count  // number of keys; not a key
};

// The device back key: Escape on desktop, the back button on a phone (the backend maps it).
inline constexpr Key kBackKey = Key::Escape;

// "Space", "Escape", "A", "Alpha1", "UpArrow"... (the enumerator's own name, case-insensitive).
std::optional<Key> KeyFromName(std::string_view name);
const char* KeyName(Key key);

}  // namespace airtime
