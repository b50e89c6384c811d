#pragma once
// A model loaded from a glTF 2.0 binary (.glb): meshes with their materials, node transforms baked
// into the vertices and X mirrored, since glTF is right-handed and the world is left-handed.
// Plain CPU data; renderers upload the meshes and textures on first use.

#include <memory>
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

  const std::vector<ModelPart>& Parts() const { return parts_; }
  const std::string& SourcePath() const { return path_; }
  Vector3 BoundsMin() const { return boundsMin_; }
  Vector3 BoundsMax() const { return boundsMax_; }

 private:
  std::vector<ModelPart> parts_;
  std::string path_;
  Vector3 boundsMin_{0, 0, 0};
  Vector3 boundsMax_{0, 0, 0};
};

// Parses a .glb (or .gltf with embedded buffers) from memory or a file. Null with `error` naming the
// file and the reason when it cannot be read or holds no triangles.
std::shared_ptr<const Model> LoadModelFile(const std::string& file, std::string& error);
// `path` is relative to the assets folder ("models/vehicles/rookie_body.glb").
std::shared_ptr<const Model> LoadModelAsset(std::string_view path, std::string& error);

}  // namespace airtime
