#include "platform/present/render/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"
#include "platform/storage/regular_file.h"

namespace airtime {
namespace {

// Printable ASCII and Latin-1: what the game's texts use. Anything else draws as '?'.
constexpr int kFirstChar = 32;
constexpr int kCharCount = 224;
// 512: the HUD's texts and its big countdown digits fill two pages; a page holds its pixels once on
// the CPU and once more in the GL driver, so 1024-pixel pages held 8 MB for what fits in 2.
constexpr int kPageSize = 512;
// Rows kept opaque white at the top of each page, so plain UI shapes can share the text's batch.
constexpr int kWhiteRows = 4;

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {
      out.push_back('?');
      ++i;
      continue;
    }
    uint32_t cp = extra == 0 ? c : c & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace

// One texture holding glyphs of several sizes, packed in as they are first drawn. The texture is
// written in place, so a new glyph costs its own rectangle, not a new page.
struct Font::Page {
  stbtt_pack_context pack{};
  // Coverage is the texture's alpha, white below it, so text tints like any other UI image; the
  // packer renders glyphs straight into its pixels.
  std::shared_ptr<Texture> texture;

  Page() {
    std::vector<uint8_t> coverage(static_cast<size_t>(kPageSize) * kPageSize);
    std::fill(coverage.begin(), coverage.begin() + static_cast<size_t>(kWhiteRows) * kPageSize, 255);
    texture =
        std::make_shared<Texture>(kPageSize, kPageSize, std::move(coverage), TextureWrap::Clamp, TextureFormat::Alpha);
    // Glyphs go below the white rows: the packer sees a shorter bitmap with the page's stride.
    stbtt_PackBegin(&pack, texture->EditPixels().data() + static_cast<size_t>(kWhiteRows) * kPageSize, kPageSize,
                    kPageSize - kWhiteRows, kPageSize, 1, nullptr);
    stbtt_PackSetOversampling(&pack, 1, 1);
    float centre = kWhiteRows * 0.5f / kPageSize;
    texture->SetWhiteTexel({centre, centre});
  }
  ~Page() { stbtt_PackEnd(&pack); }
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // A glyph was packed into the pixels: renderers take the page again.
  void Publish() { texture->EditPixels(); }
};

struct Font::Atlas {
  static constexpr int16_t kNotPacked = -1;
  int pixelSize = 0;
  float ascent = 0, lineHeight = 0;
  std::vector<stbtt_packedchar> chars = std::vector<stbtt_packedchar>(kCharCount);
  std::vector<int16_t> pageOf = std::vector<int16_t>(kCharCount, kNotPacked);

  static uint32_t IndexOf(uint32_t cp) {
    if (cp < kFirstChar || cp >= kFirstChar + kCharCount) cp = '?';
    return cp - kFirstChar;
  }
  const stbtt_packedchar& Glyph(uint32_t cp) const { return chars[IndexOf(cp)]; }
};

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
  // Regular files only, and no font is larger than this: a FIFO or a device named as a font
  // would hang the load.
  constexpr size_t kMaxFontBytes = size_t{64} << 20;
  FileRead read = ReadRegularFile(path, kMaxFontBytes);
  if (!read.Ok()) {
    Log::Error("Font: cannot open '" + path + "': " + read.reason);
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  font->data_.assign(read.text.begin(), read.text.end());
  stbtt_fontinfo info;
  if (font->data_.empty() ||
      !stbtt_InitFont(&info, font->data_.data(), stbtt_GetFontOffsetForIndex(font->data_.data(), 0))) {
    Log::Error("Font: '" + path + "' is not a TrueType font");
    return nullptr;
  }
  return font;
}

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font = [] {
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                             "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"}) {
      if (!std::ifstream(path)) continue;
      if (auto loaded = Load(path)) return loaded;
    }
    Log::Warning("Font: no usable font found (install fonts-dejavu-core); texts are not drawn");
    return std::shared_ptr<Font>();
  }();
  return font;
}

Font::Atlas& Font::AtlasFor(float fontSize) {
  int size = std::clamp(static_cast<int>(std::lround(fontSize)), 6, 200);
  auto& slot = atlases_[size];
  if (slot) return *slot;
  slot = std::make_unique<Atlas>();
  Atlas& atlas = *slot;
  atlas.pixelSize = size;
  stbtt_fontinfo info;
  stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(size));
  atlas.ascent = ascent * scale;
  atlas.lineHeight = (ascent - descent + gap) * scale;
  return atlas;
}

bool Font::PackInto(Page& page, Atlas& atlas, uint32_t index) {
  stbtt_packedchar& g = atlas.chars[index];
  if (!stbtt_PackFontRange(&page.pack, data_.data(), 0, static_cast<float>(atlas.pixelSize),
                           static_cast<int>(kFirstChar + index), 1, &g))
    return false;
  page.Publish();
  atlas.pageOf[index] = static_cast<int16_t>(pages_.size() - 1);
  return true;
}

void Font::PackGlyphs(Atlas& atlas, const std::vector<uint32_t>& cps) {
  for (uint32_t cp : cps) {
    uint32_t index = Atlas::IndexOf(cp);
    if (cp == '\n' || atlas.pageOf[index] != Atlas::kNotPacked) continue;
    if (!pages_.empty() && PackInto(*pages_.back(), atlas, index)) continue;
    pages_.push_back(std::make_unique<Page>());
    // A glyph too big even for an empty page is left out; it keeps no place and draws nothing.
    if (!PackInto(*pages_.back(), atlas, index)) atlas.pageOf[index] = static_cast<int16_t>(pages_.size() - 1);
  }
}

Vector2 Font::Measure(std::string_view text, float fontSize) {
  Atlas& atlas = AtlasFor(fontSize);
  float k = fontSize / atlas.pixelSize;
  float width = 0, line = 0;
  int lines = 1;
  std::vector<uint32_t> cps = DecodeUtf8(text);
  PackGlyphs(atlas, cps);
  for (uint32_t cp : cps) {
    if (cp == '\n') {
      width = std::max(width, line);
      line = 0;
      ++lines;
      continue;
    }
    line += atlas.Glyph(cp).xadvance * k;
  }
  return {std::max(width, line), lines * atlas.lineHeight * k};
}

void Font::Layout(std::string_view text, Vector2 min, Vector2 max, const TextStyle& style, UiDrawList& out) {
  if (text.empty() || style.fontSize <= 0) return;
  Atlas& atlas = AtlasFor(style.rasterSize > 0 ? style.rasterSize : style.fontSize);
  const float k = style.fontSize / atlas.pixelSize;
  const float boxWidth = max.x - min.x;
  std::vector<uint32_t> cps = DecodeUtf8(text);
  PackGlyphs(atlas, cps);
  auto advance = [&](uint32_t cp) { return atlas.Glyph(cp).xadvance * k; };

  // Break into lines: at newlines, and at the last space before the width runs out.
  struct Line {
    size_t begin, end;
    float width;
  };
  std::vector<Line> lines;
  size_t begin = 0, lastSpace = std::string::npos;
  float width = 0, widthAtSpace = 0;
  for (size_t i = 0; i <= cps.size(); ++i) {
    if (i == cps.size() || cps[i] == '\n') {
      lines.push_back({begin, i, width});
      begin = i + 1, width = 0, lastSpace = std::string::npos;
      continue;
    }
    float w = advance(cps[i]);
    if (cps[i] == ' ') lastSpace = i, widthAtSpace = width;
    if (style.wrap && width + w > boxWidth && lastSpace != std::string::npos && lastSpace > begin) {
      lines.push_back({begin, lastSpace, widthAtSpace});
      begin = lastSpace + 1;
      width = 0;
      for (size_t j = begin; j < i; ++j) width += advance(cps[j]);
      lastSpace = std::string::npos;
    }
    width += w;
  }

  const float lineHeight = atlas.lineHeight * k;
  const float total = lineHeight * lines.size();
  float y = style.alignY == TextAlignY::Top      ? min.y
            : style.alignY == TextAlignY::Bottom ? max.y - total
                                                 : (min.y + max.y - total) * 0.5f;
  const uint32_t color = PackColor(style.color);
  const float inv = 1.0f / kPageSize;
  int16_t page = Atlas::kNotPacked;
  for (const Line& line : lines) {
    float x = style.alignX == TextAlignX::Left    ? min.x
              : style.alignX == TextAlignX::Right ? max.x - line.width
                                                  : (min.x + max.x - line.width) * 0.5f;
    float baseline = std::round(y + atlas.ascent * k);
    for (size_t i = line.begin; i < line.end; ++i) {
      const uint32_t index = Atlas::IndexOf(cps[i]);
      const stbtt_packedchar& g = atlas.chars[index];
      if (g.x1 > g.x0) {
        // A size's glyphs can sit on several pages: one batch per change of page.
        if (atlas.pageOf[index] != page) {
          page = atlas.pageOf[index];
          out.UseTexture(pages_[static_cast<size_t>(page)]->texture);
        }
        Vector2 p0{x + g.xoff * k, baseline + g.yoff * k}, p1{x + g.xoff2 * k, baseline + g.yoff2 * k};
        out.AddRect(p0, p1, {g.x0 * inv, (g.y0 + kWhiteRows) * inv}, {g.x1 * inv, (g.y1 + kWhiteRows) * inv}, color);
      }
      x += g.xadvance * k;
    }
    y += lineHeight;
  }
}

}  // namespace airtime
