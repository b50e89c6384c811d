// Textures that can read their pixels again (image files): no CPU copy until one is wanted, the
// same pixels after one is dropped, and edits kept.

#include "platform/present/render/texture.h"

#include <gtest/gtest.h>

#include "platform/present/render/asset_memory.h"

namespace airtime::testing {
namespace {

TEST(Texture, ReadsItsPixelsWhenWantedAndAgainAfterReleasingThem) {
  int reads = 0;
  const std::vector<uint8_t> image = {1, 2, 3, 4, 5, 6, 7, 8};
  const int64_t before = AssetMemory::Current(AssetMemory::CpuTextures);
  Texture texture(2, 1, TextureWrap::Repeat, [&] {
    ++reads;
    return image;
  });
  EXPECT_FALSE(texture.HoldsPixels());
  EXPECT_EQ(reads, 0) << "nothing read until the pixels are wanted";
  EXPECT_EQ(texture.Pixels(), image);
  EXPECT_EQ(AssetMemory::Current(AssetMemory::CpuTextures) - before, 8);
  texture.Pixels();
  EXPECT_EQ(reads, 1) << "held once read";

  texture.ReleasePixels();
  EXPECT_FALSE(texture.HoldsPixels());
  EXPECT_EQ(AssetMemory::Current(AssetMemory::CpuTextures), before);
  EXPECT_EQ(texture.Pixels(), image);
  EXPECT_EQ(reads, 2);

  // Drawn into: the source no longer holds these pixels, so they stay.
  texture.EditPixels()[0] = 99;
  texture.ReleasePixels();
  ASSERT_TRUE(texture.HoldsPixels());
  EXPECT_EQ(texture.Pixels()[0], 99);
}

TEST(Texture, PixelsThatCannotBeReadAgainAreWhiteAtTheTexturesSize) {
  Texture texture(2, 2, TextureWrap::Clamp, [] { return std::vector<uint8_t>{}; });
  EXPECT_EQ(texture.Pixels(), std::vector<uint8_t>(16, 255));
}

TEST(Texture, OneMadeFromPixelsKeepsThem) {
  Texture texture(1, 1, {10, 20, 30, 40});
  texture.ReleasePixels();
  EXPECT_EQ(texture.Pixels(), (std::vector<uint8_t>{10, 20, 30, 40}));
}

}  // namespace
}  // namespace airtime::testing
