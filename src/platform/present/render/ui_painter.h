#pragma once
// Turns the UI as laid out this frame (BuildUIDrawList) into a UiDrawList: images (simple, sliced,
// filled horizontally, vertically or radially, aspect kept), text labels and the shine band. Keeps a
// texture per sprite so each sprite is converted once.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/present/render/font.h"
#include "platform/present/render/ui_draw_list.h"
#include "platform/present/ui/sprite.h"
#include "platform/present/ui/ui_layout.h"

namespace airtime {

class Image;
class Sprite;
class Text;

class UiPainter {
 public:
  // `items` in draw order; `screenHeight` flips the layout's bottom-left origin to the draw list's top-left.
  void Paint(const std::vector<UIDrawItem>& items, int screenHeight, UiDrawList& out);

 private:
  struct Cached {
    std::weak_ptr<const Sprite> sprite;
    std::shared_ptr<const Texture> texture;
  };
  const std::shared_ptr<const Texture>& TextureOf(const SpritePtr& sprite);
  void PaintImage(const Image& image, const UIDrawItem& item, Vector2 min, Vector2 max, UiDrawList& out);
  void PaintText(const Text& text, const UIDrawItem& item, Vector2 min, Vector2 max, UiDrawList& out);

  std::unordered_map<uint64_t, Cached> textures_;
  std::shared_ptr<Font> font_;
  bool fontLooked_ = false;
};

// The fill shapes, exposed for tests: each appends triangles covering `fill` (0..1) of the rectangle
// `min`..`max` (screen pixels, y down), with texture coordinates over uvMin..uvMax.
void AddHorizontalFill(Vector2 min, Vector2 max, float fill, bool fromRight, uint32_t color, UiDrawList& out);
void AddVerticalFill(Vector2 min, Vector2 max, float fill, bool fromTop, uint32_t color, UiDrawList& out);
// origin: 0 bottom, 1 right, 2 top, 3 left (as seen on screen).
void AddRadialFill(Vector2 min, Vector2 max, float fill, int origin, bool clockwise, uint32_t color, UiDrawList& out);
// A rectangle with corners rounded by `radius` pixels, its texture spanning min..max. The edge fades
// out over one pixel, so it is smooth without multisampling.
void AddRoundedRect(Vector2 min, Vector2 max, float radius, Color color, UiDrawList& out);
// Only the border of that shape, `width` pixels wide, both edges faded over a pixel.
void AddRoundedRing(Vector2 min, Vector2 max, float radius, float width, Color color, UiDrawList& out);
// The shine band at `location` (0..1 across) clipped to the rectangle.
void AddShineBand(Vector2 min, Vector2 max, float location, float width, float rotationDegrees, float softness,
                  Color color, UiDrawList& out);

}  // namespace airtime
