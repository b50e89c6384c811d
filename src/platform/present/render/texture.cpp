/*
 * Keeps image pixels in memory, either held from the start or fetched from a source function when
 * first asked for. Pixels fills the buffer, ReleasePixels empties it, and EditPixels ends that
 * cycle by dropping the source. AssetMemory is told the buffer's size as it comes and goes, so its
 * total follows what is held.
 */
#include "platform/present/render/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>

#include "platform/core/log.h"
#include "platform/present/render/asset_memory.h"

namespace airtime {
namespace {

// Atomic, so textures made on different threads still get distinct ids; counting starts at 1.
uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> pixels, TextureWrap wrap, TextureFormat format)
    : width_(width), height_(height), pixels_(std::move(pixels)), wrap_(wrap), format_(format), id_(NextTextureId()) {
  const size_t bytes = static_cast<size_t>(BytesPerPixel(format_));
  if (pixels_.size() != static_cast<size_t>(width_) * height_ * bytes) {
    Log::Error("Texture: pixel data does not match " + std::to_string(width_) + "x" + std::to_string(height_) +
               "; using a 1x1 white image");
    width_ = height_ = 1;
    // One pixel in either format: four bytes of 255 for Rgba, one for Alpha.
    pixels_.assign(bytes, 255);
  }
  AssetMemory::Add(AssetMemory::CpuTextures, static_cast<int64_t>(pixels_.size()));
}

// Nothing is read or counted yet. The size is at least 1x1, so an empty buffer can only mean that
// the pixels are not loaded.
Texture::Texture(int width, int height, TextureWrap wrap, PixelSource source)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      source_(std::move(source)),
      wrap_(wrap),
      format_(TextureFormat::Rgba),
      id_(NextTextureId()) {}

const std::vector<uint8_t>& Texture::Pixels() const {
  if (pixels_.empty() && source_) {
    std::vector<uint8_t> pixels = source_();
    const size_t expected = static_cast<size_t>(width_) * height_ * BytesPerPixel(format_);
    if (pixels.size() != expected) {
      Log::Error("Texture: its image could not be read again at " + std::to_string(width_) + "x" +
                 std::to_string(height_) + "; drawn white");
      pixels.assign(expected, 255);
    }
    pixels_ = std::move(pixels);
    AssetMemory::Add(AssetMemory::CpuTextures, static_cast<int64_t>(pixels_.size()));
  }
  return pixels_;
}

std::vector<uint8_t>& Texture::EditPixels() {
  // Must come before the source is dropped, or a released texture would have nothing left to edit.
  Pixels();
  source_ = nullptr;
  ++version_;
  return pixels_;
}

void Texture::ReleasePixels() const {
  // Without a source the pixels could not be fetched again, so they stay.
  if (!source_ || pixels_.empty()) return;
  AssetMemory::Add(AssetMemory::CpuTextures, -static_cast<int64_t>(pixels_.size()));
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<uint8_t>().swap(pixels_);
}

// Released pixels leave a size of 0, so they are not subtracted twice.
Texture::~Texture() { AssetMemory::Add(AssetMemory::CpuTextures, -static_cast<int64_t>(pixels_.size())); }

std::shared_ptr<Texture> Texture::Load(const std::string& path, TextureWrap wrap) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb_image expand to RGBA, so the copy below uses 4 bytes per pixel whatever
  // `channels` reports.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    Log::Error("Texture: cannot load '" + path + "': " + (reason ? reason : "unknown error"));
    return nullptr;
  }
  std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  auto texture = std::make_shared<Texture>(w, h, std::move(pixels), wrap);
  texture->path_ = path;
  return texture;
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, uint32_t rgbaA, uint32_t rgbaB) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
  // 64 pixels in 8 cells gives squares of 8; the outer floor avoids dividing by zero when there
  // are more cells than pixels.
  int cell = std::max(1, size / std::max(1, cells));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      uint32_t c = ((x / cell + y / cell) % 2 == 0) ? rgbaA : rgbaB;
      uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
      // Red is the highest byte: 0xFF8000FF becomes 255, 128, 0, 255.
      p[0] = c >> 24, p[1] = (c >> 16) & 0xff, p[2] = (c >> 8) & 0xff, p[3] = c & 0xff;
    }
  return std::make_shared<Texture>(size, size, std::move(pixels));
}

}  // namespace airtime
