/*
 * Holds the screen size, the last window request and the window handler as process-wide state,
 * shared by all callers.
 */
#include "platform/present/ui/screen.h"

#include <algorithm>
#include <utility>

namespace airtime {
namespace {

int width = Screen::kDefaultWidth;
int height = Screen::kDefaultHeight;
std::optional<WindowRequest> lastRequest;
std::function<void(const WindowRequest&)> windowHandler;

}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }

void Screen::SetSize(int w, int h) {
  width = std::max(1, w);
  height = std::max(1, h);
}

void Screen::RequestWindow(const WindowRequest& request) {
  // Stored before the handler runs, so the request is remembered without a handler too. The screen
  // size does not change here; that takes a SetSize call.
  lastRequest = request;
  if (windowHandler) windowHandler(request);
}

std::optional<WindowRequest> Screen::LastWindowRequest() { return lastRequest; }

void Screen::SetWindowHandler(std::function<void(const WindowRequest&)> handler) { windowHandler = std::move(handler); }

}  // namespace airtime
