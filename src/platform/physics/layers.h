#pragma once
// Physics layers: every scene object sits on one of 32 layers (GameObject::Layer()); a layer mask
// is a set of layers, one bit per layer, as used by raycasts and the world's collision matrix.

#include <cstdint>

namespace airtime {

using LayerMask = uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xffffffffu;

// The mask holding one layer; empty for a layer outside 0..31.
constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : LayerMask{0};
}

}  // namespace airtime
