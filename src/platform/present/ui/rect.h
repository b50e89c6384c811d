#pragma once
// An axis-aligned rectangle in screen pixels (origin bottom-left, y up) or in canvas units.

#include "platform/core/math.h"

namespace airtime {

struct Rect {
  float x = 0, y = 0;  // bottom-left corner
  float width = 0, height = 0;

  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 Size() const { return {width, height}; }
  // Edges count as inside, so a click on a shared edge hits the top-most of the two.
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  bool operator==(const Rect&) const = default;
};

}  // namespace airtime
