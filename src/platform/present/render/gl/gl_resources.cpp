#include "platform/present/render/gl/gl_resources.h"

#include <vector>

#include "platform/present/render/asset_memory.h"

namespace airtime::gl {
namespace {

// Alpha-only images are kept as one channel and read back as white with that alpha. WebGL 2 has
// no texture swizzle, so there they go up as RGBA.
void SetPixels(const Texture& texture, bool whole) {
  const int w = texture.Width(), h = texture.Height();
  const uint8_t* pixels = texture.Pixels().data();
  GLenum internal = GL_RGBA8, format = GL_RGBA;
#ifdef __EMSCRIPTEN__
  std::vector<uint8_t> rgba;
  if (texture.Format() == TextureFormat::Alpha) {
    rgba.assign(texture.Pixels().size() * 4, 255);
    for (size_t i = 0; i < texture.Pixels().size(); ++i) rgba[i * 4 + 3] = texture.Pixels()[i];
    pixels = rgba.data();
  }
#else
  if (texture.Format() == TextureFormat::Alpha) internal = GL_R8, format = GL_RED;
#endif
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (whole)
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
  else
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, format, GL_UNSIGNED_BYTE, pixels);
}

GLuint Upload(const Texture& texture) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  SetPixels(texture, true);
#ifndef __EMSCRIPTEN__
  if (texture.Format() == TextureFormat::Alpha) {
    for (GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B})
      glTexParameteri(GL_TEXTURE_2D, channel, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  }
#endif
  GLint mode = texture.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Tiled world textures get mipmaps, read from the nearest level (blending two levels costs the
  // software renderer a sixth of a frame); UI images and glyphs are drawn near 1:1. No anisotropic
  // filtering: on Mesa's software renderer it stalls for seconds per frame.
  if (texture.Wrap() == TextureWrap::Repeat) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return id;
}

}  // namespace

Resources::~Resources() {
  for (auto& [id, m] : meshes_) Release(m);
  for (auto& [id, t] : textures_) Release(t);
  if (white_) glDeleteTextures(1, &white_);
}

void Resources::Release(const GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vertexBuffer);
  glDeleteBuffers(1, &m.indexBuffer);
  AssetMemory::Add(AssetMemory::GpuMeshes, -m.bytes);
}

void Resources::Release(const GpuTexture& t) {
  glDeleteTextures(1, &t.id);
  AssetMemory::Add(AssetMemory::GpuTextures, -t.bytes);
}

void BindInstanceAttributes(size_t byteOffset) {
  const GLsizei stride = kInstanceFloats * sizeof(float);
  auto at = [&](int floats) { return reinterpret_cast<const void*>(byteOffset + floats * sizeof(float)); };
  for (int i = 0; i < 4; ++i) glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride, at(i * 4));
  for (int i = 0; i < 3; ++i) glVertexAttribPointer(7 + i, 3, GL_FLOAT, GL_FALSE, stride, at(16 + i * 3));
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(25));
  glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(29));
  glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride, at(33));
  glVertexAttribPointer(13, 4, GL_FLOAT, GL_FALSE, stride, at(37));
}

const GpuMesh& Resources::MeshFor(const Mesh& mesh, GLuint instanceBuffer) {
  GpuMesh& m = meshes_[mesh.Id()];
  m.lastUsed = frame_;
  if (m.vao) return m;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, mesh.Vertices().size() * sizeof(MeshVertex), mesh.Vertices().data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  glGenBuffers(1, &m.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.Indices().size() * sizeof(uint32_t), mesh.Indices().data(),
               GL_STATIC_DRAW);
  m.indexCount = static_cast<GLsizei>(mesh.Indices().size());
  m.bytes = mesh.Bytes();
  AssetMemory::Add(AssetMemory::GpuMeshes, m.bytes);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  for (GLuint loc = 3; loc <= 13; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  BindInstanceAttributes(0);
  glBindVertexArray(0);
  return m;
}

GLuint Resources::TextureFor(const Texture* texture) {
  if (!texture) {
    if (!white_) white_ = Upload(Texture(1, 1, {255, 255, 255, 255}, TextureWrap::Clamp));
    return white_;
  }
  GpuTexture& t = textures_[texture->Id()];
  t.lastUsed = frame_;
  if (!t.id) {
    t.id = Upload(*texture);
    t.version = texture->Version();
    // A mip chain adds a third to the top level.
    t.bytes = static_cast<int64_t>(texture->Pixels().size()) * (texture->Wrap() == TextureWrap::Repeat ? 4 : 3) / 3;
    AssetMemory::Add(AssetMemory::GpuTextures, t.bytes);
    // The driver holds the image now; one that can be read again is, if it is ever uploaded again.
    texture->ReleasePixels();
  } else if (t.version != texture->Version()) {
    // Drawn into since (new glyphs): the same GL texture takes the new pixels, no second copy.
    glBindTexture(GL_TEXTURE_2D, t.id);
    SetPixels(*texture, false);
    if (texture->Wrap() == TextureWrap::Repeat) glGenerateMipmap(GL_TEXTURE_2D);
    t.version = texture->Version();
  }
  return t.id;
}

void Resources::EndFrame(int idleFrames) {
  ++frame_;
  std::erase_if(meshes_, [&](auto& entry) {
    if (frame_ - entry.second.lastUsed < idleFrames) return false;
    Release(entry.second);
    return true;
  });
  std::erase_if(textures_, [&](auto& entry) {
    if (frame_ - entry.second.lastUsed < idleFrames) return false;
    Release(entry.second);
    return true;
  });
}

}  // namespace airtime::gl
