#pragma once
// A TrueType font rasterised with stb_truetype, each glyph of each pixel size when it is first
// drawn, into shared atlas pages, and text laid out into a UI draw list. The default font is DejaVu Sans from Debian's
// fonts-dejavu-core.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/present/render/texture.h"
#include "platform/present/render/ui_draw_list.h"

namespace airtime {

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

struct TextStyle {
  float fontSize = 24;  // pixels
  // The pixel size the glyphs are rasterised at, 0 for fontSize. Text that an animation scales
  // passes through every size on the way; drawing it from a few sizes keeps the atlas small.
  float rasterSize = 0;
  Color color = Colors::Black;
  TextAlignX alignX = TextAlignX::Left;
  TextAlignY alignY = TextAlignY::Top;
  bool wrap = true;  // break lines at spaces to fit the rectangle's width
};

class Font {
 public:
  ~Font();
  // Loads a font file; null with a logged reason when it cannot be read or parsed.
  static std::shared_ptr<Font> Load(const std::string& path);
  // The first of the usual system fonts that loads; null (logged once) when none does, and text is skipped.
  static std::shared_ptr<Font> Default();

  // Appends the glyph quads of `text` (UTF-8) laid out inside the rectangle `min`..`max`.
  void Layout(std::string_view text, Vector2 min, Vector2 max, const TextStyle& style, UiDrawList& out);
  // Width of the widest line and the total height, in pixels, without wrapping.
  Vector2 Measure(std::string_view text, float fontSize);

 private:
  struct Atlas;
  struct Page;
  Font() = default;
  Atlas& AtlasFor(float fontSize);
  // Rasterises the glyphs of `cps` that `atlas` does not hold yet into the newest page.
  void PackGlyphs(Atlas& atlas, const std::vector<uint32_t>& cps);
  bool PackInto(Page& page, Atlas& atlas, uint32_t index);

  std::vector<unsigned char> data_;
  std::map<int, std::unique_ptr<Atlas>> atlases_;
  std::vector<std::unique_ptr<Page>> pages_;
};

}  // namespace airtime
