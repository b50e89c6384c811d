#pragma once
// GPU copies of meshes and textures, made on first use and keyed by the CPU object's id. Copies not
// drawn for a while are released, so scene loads do not pile up GPU memory.

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "platform/present/render/mesh.h"
#include "platform/present/render/texture.h"

namespace airtime::gl {

struct GpuMesh {
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
  GLsizei indexCount = 0;
  int64_t bytes = 0;
  int64_t lastUsed = 0;
};

class Resources {
 public:
  Resources() = default;
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  // The mesh's vertex array, with the per-instance attributes reading from `instanceBuffer`.
  const GpuMesh& MeshFor(const Mesh& mesh, GLuint instanceBuffer);
  // The texture's GL name; null textures give a 1x1 white texture.
  GLuint TextureFor(const Texture* texture);
  // Frees what has not been used for `idleFrames` frames; call once per frame.
  void EndFrame(int idleFrames = 300);

 private:
  struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
    int64_t bytes = 0;
    int64_t lastUsed = 0;
  };
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  void Release(const GpuMesh& m);
  void Release(const GpuTexture& t);

  std::unordered_map<uint64_t, GpuTexture> textures_;
  GLuint white_ = 0;
  int64_t frame_ = 0;
};

// Points the per-instance attributes (locations 3 to 13) at `byteOffset` in the bound instance buffer.
void BindInstanceAttributes(size_t byteOffset);
// Model matrix, normal matrix, colour, texture offset/scale, emission and smoothness, flags.
inline constexpr size_t kInstanceFloats = 16 + 9 + 4 + 4 + 4 + 4;

}  // namespace airtime::gl
