#pragma once
// A 2D picture for UI images: decoded RGBA pixels (8 bits per channel, rows top to bottom) and the
// border that a sliced image keeps unstretched. Sprites are shared, immutable assets, not scene
// objects: hold them by SpritePtr. The renderer keys its textures on `Id()`.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace airtime {

class Sprite {
 public:
  // A sprite of one flat colour (tests, placeholders), `width` x `height` pixels.
  static std::shared_ptr<Sprite> Solid(std::string name, int width, int height, Color color = Colors::White);
  // Takes decoded RGBA pixels (width * height * 4 bytes).
  Sprite(std::string path, int width, int height, std::vector<uint8_t> rgba);

  uint64_t Id() const { return id_; }
  // The path it was loaded by ("UI/Star"), or the name given to Solid.
  const std::string& Path() const { return path_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  Vector2 PixelSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  const std::vector<uint8_t>& Pixels() const { return rgba_; }

  // Left, bottom, right, top, in pixels.
  Vector4 border{0, 0, 0, 0};

 private:
  uint64_t id_;
  std::string path_;
  int width_;
  int height_;
  std::vector<uint8_t> rgba_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

// Loads a PNG sprite by resource path ("UI/Star", extension optional): first below the Resources
// root (assets/Resources), then below the textures folder beside it (assets/textures). nullptr with
// `error` set when it is missing, refused or cannot be decoded. Safe on any thread; nothing is
// cached (the scene loader shares a sprite within a scene).
SpritePtr LoadSprite(std::string_view path, std::string& error);
// The same for game code: the error is logged.
SpritePtr LoadSprite(std::string_view path);

}  // namespace airtime
