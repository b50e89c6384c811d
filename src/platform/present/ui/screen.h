#pragma once
// The size of the game's drawing surface in pixels. The windowed backend sets it from the window
// (and on every resize); headless it stays at the default 1280x720 unless a test sets it.

namespace airtime {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  static int Width();
  static int Height();
  // Sizes below 1 are raised to 1, so layout never divides by zero.
  static void SetSize(int width, int height);
  static void ResetSize() { SetSize(kDefaultWidth, kDefaultHeight); }
};

}  // namespace airtime
