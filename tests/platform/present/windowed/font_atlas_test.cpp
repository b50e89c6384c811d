// The glyph atlas: glyphs are rasterised when first drawn into shared pages that are written in
// place, and text scaled by an animation is drawn from a few sizes instead of every size it passes.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "platform/present/render/font.h"

namespace airtime::testing {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::set<const Texture*> PagesOf(const UiDrawList& list) {
  std::set<const Texture*> pages;
  for (const UiBatch& b : list.Batches())
    if (b.texture) pages.insert(b.texture.get());
  return pages;
}

TEST(FontAtlasTest, ScaledTextIsDrawnFromItsRasterSizeWithoutNewGlyphs) {
  std::shared_ptr<Font> font = Font::Load(kFontPath);
  ASSERT_TRUE(font);
  TextStyle style;
  style.rasterSize = 60;
  UiDrawList first;
  style.fontSize = 10;
  font->Layout("3", {0, 0}, {400, 400}, style, first);
  ASSERT_EQ(PagesOf(first).size(), 1u);
  const Texture* page = *PagesOf(first).begin();
  const uint64_t version = page->Version();
  float smallWidth = first.Vertices()[2].position.x - first.Vertices()[0].position.x;
  // A pop-in tween: the same text at every size on the way up, one frame each.
  for (int size = 11; size <= 200; ++size) {
    UiDrawList frame;
    style.fontSize = static_cast<float>(size);
    font->Layout("3", {0, 0}, {400, 400}, style, frame);
    ASSERT_EQ(PagesOf(frame), std::set<const Texture*>{page}) << size;
    if (size == 200) {
      float width = frame.Vertices()[2].position.x - frame.Vertices()[0].position.x;
      EXPECT_NEAR(width / smallWidth, 20.0f, 0.5f) << "glyph quads follow the drawn size";
    }
  }
  EXPECT_EQ(page->Version(), version) << "no glyph was rasterised again on the way";
}

TEST(FontAtlasTest, GlyphsArePackedOnFirstUseAcrossFixedPages) {
  std::shared_ptr<Font> font = Font::Load(kFontPath);
  ASSERT_TRUE(font);
  std::string all;
  for (int c = 33; c < 127; ++c) all += static_cast<char>(c);
  TextStyle style;
  style.fontSize = 200;  // large glyphs: the printable set fills more than one page
  style.wrap = false;
  UiDrawList list;
  font->Layout(all, {0, 0}, {100000, 400}, style, list);
  EXPECT_EQ(list.Indices().size(), all.size() * 6) << "every glyph drawn";
  std::set<const Texture*> pages = PagesOf(list);
  EXPECT_GT(pages.size(), 1u);
  const int side = (*pages.begin())->Width();
  for (const Texture* page : pages) {
    EXPECT_EQ(page->Width(), side) << "pages keep one size however big the text";
    EXPECT_EQ(page->Height(), side);
    ASSERT_EQ(page->Format(), TextureFormat::Alpha) << "pages hold coverage only, a byte a texel";
  }

  // Each drawn glyph's rectangle holds its coverage: some texel under it is not transparent.
  for (const UiBatch& b : list.Batches())
    for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; i += 6) {
      const UiVertex& a = list.Vertices()[list.Indices()[i]];
      const UiVertex& c = list.Vertices()[list.Indices()[i + 2]];
      const int x0 = static_cast<int>(std::min(a.uv.x, c.uv.x) * side),
                x1 = static_cast<int>(std::max(a.uv.x, c.uv.x) * side);
      const int y0 = static_cast<int>(std::min(a.uv.y, c.uv.y) * side),
                y1 = static_cast<int>(std::max(a.uv.y, c.uv.y) * side);
      int covered = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) covered += b.texture->Pixels()[static_cast<size_t>(y) * side + x] > 128;
      EXPECT_GT(covered, 0) << "glyph at texel " << x0 << "," << y0;
    }

  // Drawing the same text again rasterises nothing; a new glyph writes into the page in place.
  std::map<const Texture*, uint64_t> versions;
  for (const Texture* page : pages) versions[page] = page->Version();
  UiDrawList again;
  font->Layout(all, {0, 0}, {100000, 400}, style, again);
  for (const Texture* page : pages) EXPECT_EQ(page->Version(), versions[page]);
  UiDrawList accent;
  font->Layout("\xc3\xa9", {0, 0}, {400, 400}, style, accent);  // é, not drawn before
  ASSERT_EQ(PagesOf(accent).size(), 1u);
  EXPECT_TRUE(pages.count(*PagesOf(accent).begin())) << "the newest page takes it: no new texture";
}

}  // namespace
}  // namespace airtime::testing
