#pragma once
// Bytes of image and mesh data the game holds, for the memory benchmark: on the CPU (Texture and
// Mesh objects alive) and handed to the GL driver (textures and buffers not deleted yet; with a
// software renderer that is process memory too). Counted as they change, with each one's peak.

#include <atomic>
#include <cstdint>

namespace airtime {

class AssetMemory {
 public:
  enum Kind { CpuTextures, CpuMeshes, GpuTextures, GpuMeshes, kKinds };
  static void Add(Kind kind, int64_t bytes);
  static int64_t Current(Kind kind);
  static int64_t Peak(Kind kind);
  static const char* Name(Kind kind);
};

}  // namespace airtime
