/*
 * Turns an image file or a flat colour into shared RGBA pixels with an id of their own. Loading
 * looks for the file, decodes it to four channels, copies the result into a vector and wraps it in
 * a Sprite. A missing or undecodable file comes back as null with the reason in `error`.
 */
#include "platform/present/ui/sprite.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/path.h"
#include "platform/storage/resources.h"

namespace airtime {
namespace {

// Counts from 1; the atomic increment gives sprites loaded on different threads different ids.
uint64_t NextSpriteId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

uint8_t Byte(float channel) { return static_cast<uint8_t>(Clamp01(channel) * 255.0f + 0.5f); }

// Resources first, then the textures folder next to it.
std::string FindSpriteFile(std::string_view path) {
  std::string file = Resources::FindFile(path, Resources::SpriteExtensions());
  // A refused name leaves here with an empty result, before it can be joined to a folder path.
  if (!file.empty() || !IsSafeRelativeName(path)) return file;
  std::filesystem::path resources = std::filesystem::path(Resources::Root()).lexically_normal();
  // A root ending in a slash has an empty last part, and its parent would be the root itself.
  // Dropping that part first makes "assets/Resources/" lead to "assets/textures".
  if (!resources.has_filename()) resources = resources.parent_path();
  std::string base = PathJoin((resources.parent_path() / "textures").string(), path);
  if (FileExists(base)) return base;
  return FileExists(base + ".png") ? base + ".png" : std::string();
}

}  // namespace

Sprite::Sprite(std::string path, int width, int height, std::vector<uint8_t> rgba)
    : id_(NextSpriteId()), path_(std::move(path)), width_(width), height_(height), rgba_(std::move(rgba)) {}

std::shared_ptr<Sprite> Sprite::Solid(std::string name, int width, int height, Color color) {
  width = std::max(1, width);
  height = std::max(1, height);
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = Byte(color.r);
    pixels[i + 1] = Byte(color.g);
    pixels[i + 2] = Byte(color.b);
    pixels[i + 3] = Byte(color.a);
  }
  return std::make_shared<Sprite>(std::move(name), width, height, std::move(pixels));
}

SpritePtr LoadSprite(std::string_view path, std::string& error) {
  std::string file = FindSpriteFile(path);
  if (file.empty()) {
    error = "sprite \"" + std::string(path) + "\" not found in " + Resources::Root() + " or the textures folder";
    return nullptr;
  }
  int width = 0, height = 0, channels = 0;
  // The last argument asks for four channels whatever the file holds; `channels` receives the
  // file's own count.
  stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
  if (!data) {
    error = "sprite \"" + std::string(path) + "\": cannot decode " + file + " (" + stbi_failure_reason() + ")";
    return nullptr;
  }
  std::vector<uint8_t> pixels(data, data + static_cast<size_t>(width) * height * 4);
  stbi_image_free(data);
  return std::make_shared<Sprite>(std::string(path), width, height, std::move(pixels));
}

SpritePtr LoadSprite(std::string_view path) {
  std::string error;
  SpritePtr sprite = LoadSprite(path, error);
  if (!sprite) Log::Error(error);
  return sprite;
}

}  // namespace airtime
