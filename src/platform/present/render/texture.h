#pragma once
// An image on the CPU (RGBA, or alpha only), loaded from a PNG or made by code. Renderers upload
// it once, keyed by Id().

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace airtime {

enum class TextureWrap {
  Repeat,  // offsets and scales tile the image (scrolling textures)
  Clamp,   // sprites and UI images
};

enum class TextureFormat {
  Rgba,   // 8-bit red, green, blue and alpha
  Alpha,  // 8-bit alpha over white (glyph coverage): a quarter of the memory
};

class Texture {
 public:
  // Pixels are 8 bits per channel (four, or one for Alpha), rows top to bottom.
  Texture(int width, int height, std::vector<uint8_t> pixels, TextureWrap wrap = TextureWrap::Repeat,
          TextureFormat format = TextureFormat::Rgba);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Pixels read again whenever they are wanted (an image file): such a texture holds no CPU copy
  // until one is asked for, and drops it again on ReleasePixels (a renderer holds the image by then).
  using PixelSource = std::function<std::vector<uint8_t>()>;
  Texture(int width, int height, TextureWrap wrap, PixelSource source);

  // Loads a PNG (or any format stb_image reads). On failure logs the path and the reason and returns null.
  static std::shared_ptr<Texture> Load(const std::string& path, TextureWrap wrap = TextureWrap::Repeat);
  // A two-colour checkerboard of `cells` x `cells` squares, for test scenes and missing content.
  static std::shared_ptr<Texture> Checker(int size, int cells, uint32_t rgbaA, uint32_t rgbaB);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // A texture with a pixel source reads them here if it holds none.
  const std::vector<uint8_t>& Pixels() const;
  TextureWrap Wrap() const { return wrap_; }
  TextureFormat Format() const { return format_; }
  static int BytesPerPixel(TextureFormat format) { return format == TextureFormat::Alpha ? 1 : 4; }
  uint64_t Id() const { return id_; }
  // Bumped by EditPixels: a texture drawn into after it was made (a glyph page) is uploaded again.
  uint64_t Version() const { return version_; }
  // The pixels for writing in place; renderers see the change through Version(). An edited
  // texture keeps its pixels: its source no longer holds them.
  std::vector<uint8_t>& EditPixels();
  // Drops the CPU copy of a texture that can read it again; nothing for any other.
  void ReleasePixels() const;
  bool HoldsPixels() const { return !pixels_.empty(); }
  const std::string& SourcePath() const { return path_; }

  // A texture coordinate where the image is opaque white, if it has one (glyph atlases do): plain
  // colour shapes can then share the texture's draw batch.
  bool HasWhiteTexel() const { return whiteTexel_.x >= 0; }
  Vector2 WhiteTexel() const { return whiteTexel_; }
  void SetWhiteTexel(Vector2 uv) { whiteTexel_ = uv; }

 private:
  int width_;
  int height_;
  mutable std::vector<uint8_t> pixels_;  // empty while a texture with a source has released them
  PixelSource source_;
  TextureWrap wrap_;
  TextureFormat format_;
  uint64_t id_;
  uint64_t version_ = 0;
  std::string path_;
  Vector2 whiteTexel_{-1, -1};
};

}  // namespace airtime
