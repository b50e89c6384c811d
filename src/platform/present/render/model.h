#pragma once
// A model loaded from a glTF 2.0 binary (.glb): meshes with their materials, node transforms baked
// into the vertices and X mirrored, since glTF is right-handed and the world is left-handed.
// Plain CPU data; renderers upload the meshes and textures on first use.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/present/render/material.h"
#include "platform/present/render/mesh.h"

namespace airtime {

struct ModelPart {
  std::shared_ptr<const Mesh> mesh;
  Material material;
  std::string materialName;  // "Paint", "Glass", "Decal" have meaning to MeshRenderer
};

class Model {
 public:
  explicit Model(std::vector<ModelPart> parts, std::string path);
  // A model whose parts are read from `file` when first asked for, on the thread that asks, and
  // kept from then on: a scene names the models of every vehicle on offer and draws one. A file
  // that no longer reads leaves the model empty, said once in the log.
  static std::shared_ptr<const Model> ReadWhenFirstUsed(std::string file);

  const std::vector<ModelPart>& Parts() const;
  const std::string& SourcePath() const { return path_; }
  Vector3 BoundsMin() const;
  Vector3 BoundsMax() const;

 private:
  struct Deferred {};
  Model(Deferred, std::string file);
  void SetParts(std::vector<ModelPart> parts) const;

  const bool deferred_ = false;
  mutable std::once_flag read_;
  mutable std::vector<ModelPart> parts_;
  std::string path_;
  mutable Vector3 boundsMin_{0, 0, 0};
  mutable Vector3 boundsMax_{0, 0, 0};
};

// Parses a .glb (or .gltf with embedded buffers) from memory or a file. Null with `error` naming the
// file and the reason when it cannot be read or holds no triangles.
std::shared_ptr<const Model> LoadModelFile(const std::string& file, std::string& error);
// `path` is relative to the assets folder ("models/vehicles/rookie_body.glb").
std::shared_ptr<const Model> LoadModelAsset(std::string_view path, std::string& error);
// The file of a model asset; empty with `error` set when the path is unsafe or the file missing.
std::string ModelAssetFile(std::string_view path, std::string& error);

}  // namespace airtime
