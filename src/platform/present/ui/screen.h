#pragma once
// The size of the game's drawing surface in pixels. The windowed backend sets it from the window
// (and on every resize); headless it stays at the default 1280x720 unless a test sets it.
//
// Game code asks for a window mode through RequestWindow (the settings screen); the windowed backend
// installs the handler that carries it out. Without a window the request is only remembered.

#include <functional>
#include <optional>

namespace airtime {

struct WindowRequest {
  bool fullscreen = false;  // desktop-sized, borderless
  int width = 1280;         // the window's size when not fullscreen
  int height = 720;
  bool operator==(const WindowRequest&) const = default;
};

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  static int Width();
  static int Height();
  // Sizes below 1 are raised to 1, so layout never divides by zero.
  static void SetSize(int width, int height);
  static void ResetSize() { SetSize(kDefaultWidth, kDefaultHeight); }

  static void RequestWindow(const WindowRequest& request);
  static std::optional<WindowRequest> LastWindowRequest();
  // The backend's handler (an empty function removes it); it is not called for earlier requests.
  static void SetWindowHandler(std::function<void(const WindowRequest&)> handler);
};

}  // namespace airtime
