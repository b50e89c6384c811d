#include "platform/present/ui/screen.h"

#include <algorithm>

namespace airtime {
namespace {

int width = Screen::kDefaultWidth;
int height = Screen::kDefaultHeight;

}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }

void Screen::SetSize(int w, int h) {
  width = std::max(1, w);
  height = std::max(1, h);
}

}  // namespace airtime
