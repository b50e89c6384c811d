/*
 * Collects 2D triangles into one vertex array and one index array, cut into batches that each
 * cover a run of indices with one texture. A caller picks a texture or plain colour, then adds
 * vertices and the triangles joining them, which count towards the last batch. Plain mode
 * overrides texture coordinates until the next UseTexture or Clear.
 */
#include "platform/present/render/ui_draw_list.h"

namespace airtime {

uint32_t PackColor(Color c) {
  // Adding 0.5 rounds to nearest: 0.5 becomes 128.
  auto byte = [](float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

void UiDrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  plain_ = false;
}

void UiDrawList::UseTexture(const std::shared_ptr<const Texture>& texture) {
  plain_ = false;
  if (!batches_.empty()) {
    UiBatch& last = batches_.back();
    if (last.texture == texture) return;
    // No triangle uses this batch yet, so it is retargeted rather than left as an empty draw call.
    if (last.indexCount == 0) {
      last.texture = texture;
      return;
    }
    // Draw calls are what a software rasteriser pays most for: fold plain shapes into the glyphs' batch.
    if (!last.texture && texture && texture->HasWhiteTexel()) {
      // Moves the batch's vertices onto the white texel, so its shapes stay plain once textured.
      for (size_t v = last.firstVertex; v < vertices_.size(); ++v) vertices_[v].uv = texture->WhiteTexel();
      last.texture = texture;
      return;
    }
  }
  batches_.push_back({texture, static_cast<uint32_t>(indices_.size()), 0, static_cast<uint32_t>(vertices_.size())});
}

void UiDrawList::UsePlain() {
  if (batches_.empty() || !batches_.back().texture || !batches_.back().texture->HasWhiteTexel()) UseTexture(nullptr);
  // Set after UseTexture, which turns plain mode off.
  plain_ = true;
  plainUv_ = batches_.empty() || !batches_.back().texture ? Vector2{0, 0} : batches_.back().texture->WhiteTexel();
}

uint32_t UiDrawList::AddVertex(Vector2 position, Vector2 uv, uint32_t color) {
  vertices_.push_back({position, plain_ ? plainUv_ : uv, color});
  // The index counts from the start of the whole array, not from the batch's firstVertex.
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void UiDrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  // Starts at vertex 0 because the triangle's vertices were added before any batch existed.
  if (batches_.empty()) batches_.push_back({nullptr, static_cast<uint32_t>(indices_.size()), 0, 0});
  indices_.insert(indices_.end(), {a, b, c});
  batches_.back().indexCount += 3;
}

// Corners run clockwise on screen from the top left; the two triangles share the diagonal a-c.
void UiDrawList::AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, uint32_t color) {
  uint32_t a = AddVertex(min, uvMin, color);
  uint32_t b = AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, color);
  uint32_t c = AddVertex(max, uvMax, color);
  uint32_t d = AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, color);
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

}  // namespace airtime
