#pragma once
// The 2D pass of a frame as plain data: textured, coloured triangles in screen pixels (origin top-left,
// y down), split into batches by texture. UI painting fills it; a GPU renderer draws it in one go.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/present/render/texture.h"

namespace airtime {

struct UiVertex {
  Vector2 position;
  Vector2 uv;
  uint32_t color;  // RGBA8, red in the lowest byte
};

struct UiBatch {
  std::shared_ptr<const Texture> texture;  // null: plain colour
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  uint32_t firstVertex = 0;
};

uint32_t PackColor(Color color);

class UiDrawList {
 public:
  void Clear();
  bool Empty() const { return indices_.empty(); }

  // Starts (or continues) the batch of `texture`; the vertices that follow are drawn with it.
  void UseTexture(const std::shared_ptr<const Texture>& texture);
  // The vertices that follow are plain colour: they join the current batch when its texture has a
  // white texel (their texture coordinates are replaced by it), otherwise an untextured batch. An
  // untextured batch followed by a texture with a white texel is folded into that texture's batch.
  void UsePlain();
  uint32_t AddVertex(Vector2 position, Vector2 uv, uint32_t color);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // An axis-aligned rectangle from `min` to `max` with texture coordinates `uvMin` to `uvMax`.
  void AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, uint32_t color);

  const std::vector<UiVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<UiBatch>& Batches() const { return batches_; }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UiBatch> batches_;
  bool plain_ = false;
  Vector2 plainUv_{0, 0};
};

}  // namespace airtime
