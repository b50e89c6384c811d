/*
 * Turns glTF files into Model objects made of world-space parts. ModelAssetFile resolves an asset
 * path, LoadModelFile parses the file with tinygltf, and Builder walks the scene's nodes, turning
 * each accepted triangle primitive into a part with its own mesh and material. AccessorReader
 * checks the file's buffer ranges before values are read through it. A deferred Model takes the
 * same route later, when its parts or bounds are first asked for, and keeps the result.
 */
#include "platform/present/render/model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>

#include "platform/core/log.h"
#include "platform/present/render/camera.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/path.h"
#include "platform/storage/resources.h"

namespace airtime {
namespace {

// Reads accessor element `i` as up to 4 floats (normalised integers scaled to 0..1).
class AccessorReader {
 public:
  // Leaves accessor_ null when the index or the data it leads to is unusable, so callers test
  // Valid() before reading. An absent attribute is passed in as -1 and ends up the same way. The
  // reader points into the model's buffers, so the model must outlive it.
  AccessorReader(const tinygltf::Model& model, int index) {
    if (index < 0 || index >= static_cast<int>(model.accessors.size())) return;
    accessor_ = &model.accessors[index];
    if (accessor_->bufferView < 0 || accessor_->bufferView >= static_cast<int>(model.bufferViews.size())) {
      accessor_ = nullptr;
      return;
    }
    const tinygltf::BufferView& view = model.bufferViews[accessor_->bufferView];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) {
      accessor_ = nullptr;
      return;
    }
    const std::vector<unsigned char>& data = model.buffers[view.buffer].data;
    stride_ = accessor_->ByteStride(view);
    components_ = tinygltf::GetNumComponentsInType(accessor_->type);
    componentSize_ = tinygltf::GetComponentSizeInBytes(accessor_->componentType);
    size_t start = view.byteOffset + accessor_->byteOffset;
    // The last element needs its own size, not a full stride: three float triples at a stride of
    // 16 need 2 x 16 + 12 = 44 bytes, not 48.
    size_t need = accessor_->count == 0 ? 0 : (accessor_->count - 1) * stride_ + components_ * componentSize_;
    if (stride_ <= 0 || components_ <= 0 || componentSize_ <= 0 || start + need > data.size()) {
      accessor_ = nullptr;  // a file whose accessors run past their buffers is rejected, not read past
      return;
    }
    base_ = data.data() + start;
  }

  bool Valid() const { return accessor_ != nullptr; }
  size_t Count() const { return accessor_ ? accessor_->count : 0; }
  int Components() const { return components_; }

  // Needs a valid reader and i below Count(); neither is checked here. A normalised byte of 51
  // reads as 51 / 255 = 0.2, while an unnormalised one reads as 51.
  float Get(size_t i, int component) const {
    const unsigned char* p = base_ + i * stride_ + component * componentSize_;
    switch (accessor_->componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        // Copied rather than read through a cast pointer, because the offset in the file need not
        // be aligned for a float.
        std::memcpy(&f, p, 4);
        return f;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return accessor_->normalized ? *p / 255.0f : *p;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return accessor_->normalized ? v / 65535.0f : v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return static_cast<float>(v);
      }
      default:
        return 0;
    }
  }

  // Reads integers directly instead of going through Get(): a float holds whole numbers exactly
  // only up to 16777216, so larger vertex indices could be rounded to a neighbour.
  uint32_t Index(size_t i) const {
    const unsigned char* p = base_ + i * stride_;
    switch (accessor_->componentType) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return *p;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
      }
      default: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
      }
    }
  }

 private:
  const tinygltf::Accessor* accessor_ = nullptr;
  const unsigned char* base_ = nullptr;
  int stride_ = 0, components_ = 0, componentSize_ = 0;
};

Matrix4 NodeMatrix(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) {
    Matrix4 m;
    // glTF and glm both store matrices column by column, so the values copy across in order.
    for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[i]);
    return m;
  }
  // Builds translation x rotation x scale, so a point is scaled first and moved last: with scale 2
  // and a translation of 5, x = 1 lands at 7, not 12. Missing properties leave the identity in
  // place. The file stores quaternions as x, y, z, w while glm's constructor takes w first, hence
  // element 3 leading.
  Matrix4 m(1);
  if (node.translation.size() == 3)
    m = glm::translate(m, Vector3(node.translation[0], node.translation[1], node.translation[2]));
  if (node.rotation.size() == 4)
    m *= glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                  static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
  if (node.scale.size() == 3) m = glm::scale(m, Vector3(node.scale[0], node.scale[1], node.scale[2]));
  return m;
}

// Fewer than three values give black; with exactly three, the alpha argument is used.
Color ColorOf(const std::vector<double>& v, float alpha = 1) {
  if (v.size() < 3) return {0, 0, 0, alpha};
  return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
          v.size() > 3 ? static_cast<float>(v[3]) : alpha};
}

// Collects parts from one parsed file. It holds a reference to the tinygltf model, which must stay
// alive until Build() returns, and Build() moves the parts out, so a Builder serves for one model.
class Builder {
 public:
  Builder(const tinygltf::Model& model, std::string path) : model_(model), path_(std::move(path)) {}

  std::shared_ptr<const Texture> TextureAt(int textureIndex) {
    if (textureIndex < 0 || textureIndex >= static_cast<int>(model_.textures.size())) return nullptr;
    int source = model_.textures[textureIndex].source;
    if (source < 0 || source >= static_cast<int>(model_.images.size())) return nullptr;
    // Cached by image rather than by texture index, so materials and textures that name the same
    // image share one Texture.
    if (auto it = textures_.find(source); it != textures_.end()) return it->second;
    const tinygltf::Image& image = model_.images[source];
    // Just four-channel images are taken. A null result leaves the material without that texture
    // and does not fail the model.
    if (image.width <= 0 || image.height <= 0 || image.component != 4) return nullptr;
    std::vector<uint8_t> rgba(static_cast<size_t>(image.width) * image.height * 4);
    if (image.bits == 16 && image.image.size() >= rgba.size() * 2) {
      for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = image.image[i * 2 + 1];  // high byte, little-endian
    } else if (image.bits == 8 && image.image.size() >= rgba.size()) {
      std::copy_n(image.image.begin(), rgba.size(), rgba.begin());
    } else {
      return nullptr;
    }
    auto texture = std::make_shared<const Texture>(image.width, image.height, std::move(rgba), TextureWrap::Repeat);
    textures_[source] = texture;
    return texture;
  }

  // With no valid material index, the default material is returned and name stays as it was.
  // Smoothness is 1 - roughness x (1 - 0.3 x metallic): roughness 0.5 gives 0.5 on a non-metal and
  // 0.65 on a full metal.
  Material MaterialAt(int index, std::string& name) {
    Material m;
    if (index < 0 || index >= static_cast<int>(model_.materials.size())) return m;
    const tinygltf::Material& g = model_.materials[index];
    name = g.name;
    const tinygltf::PbrMetallicRoughness& pbr = g.pbrMetallicRoughness;
    m.SetColor(ColorOf(pbr.baseColorFactor));
    m.SetTexture(Material::kMainTex, TextureAt(pbr.baseColorTexture.index));
    m.normalTexture = TextureAt(g.normalTexture.index);
    // Rough surfaces get a dull highlight; metals a sharper one.
    m.smoothness = Clamp01(static_cast<float>(1.0 - pbr.roughnessFactor * (1.0 - 0.3 * pbr.metallicFactor)));
    Color e = ColorOf(g.emissiveFactor);
    m.emission = {e.r, e.g, e.b, 1};
    if (g.alphaMode != "BLEND") {
      Color c = m.GetColor();
      m.SetColor({c.r, c.g, c.b, 1});  // opaque and masked surfaces draw opaque
    }
    return m;
  }

  void AddPrimitive(const tinygltf::Primitive& primitive, const Matrix4& transform) {
    // -1 is tinygltf's unset mode, and glTF's default is triangles. Strips, fans, lines and points
    // are skipped.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) return;
    auto attribute = [&](const char* name) {
      auto it = primitive.attributes.find(name);
      return AccessorReader(model_, it == primitive.attributes.end() ? -1 : it->second);
    };
    AccessorReader positions = attribute("POSITION"), normals = attribute("NORMAL"), uvs = attribute("TEXCOORD_0");
    if (!positions.Valid() || positions.Components() != 3) return;
    // Mirroring X turns the right-handed file into the left-handed world.
    const Matrix4 mirror = glm::scale(Matrix4(1), Vector3(-1, 1, 1));
    // The mirror is applied after the node transforms, so the whole scene flips about x = 0: a
    // vertex at x = 1 under a node moved by 2 goes to 3 and then to -3.
    const Matrix4 place = mirror * transform;
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling, where
    // the plain matrix would tilt them. Taking the 3 x 3 part drops the translation.
    const glm::mat3 normalPlace = glm::transpose(glm::inverse(glm::mat3(place)));
    std::vector<MeshVertex> vertices(positions.Count());
    for (size_t i = 0; i < vertices.size(); ++i) {
      Vector3 p{positions.Get(i, 0), positions.Get(i, 1), positions.Get(i, 2)};
      vertices[i].position = Vector3(place * Vector4(p, 1));
      Vector3 n{0, 1, 0};
      // Normals are used when there is one for each vertex; otherwise the normal starts as
      // straight up in the file's space.
      if (normals.Valid() && normals.Count() == vertices.size())
        n = Vector3{normals.Get(i, 0), normals.Get(i, 1), normals.Get(i, 2)};
      float len = glm::length(normalPlace * n);
      // Scaling changes a normal's length, so it is brought back to 1. A zero-length normal
      // becomes straight up, avoiding a division by zero.
      vertices[i].normal = len > 0 ? normalPlace * n / len : Vector3{0, 1, 0};
      if (uvs.Valid() && uvs.Count() == vertices.size()) vertices[i].uv = {uvs.Get(i, 0), uvs.Get(i, 1)};
    }
    std::vector<uint32_t> indices;
    AccessorReader index(model_, primitive.indices);
    // Without an index accessor, the vertices are taken in order, three to a triangle. One that is
    // named but unreadable drops the primitive.
    if (primitive.indices >= 0) {
      if (!index.Valid()) return;
      indices.resize(index.Count());
      for (size_t i = 0; i < indices.size(); ++i) indices[i] = index.Index(i);
    } else {
      indices.resize(vertices.size());
      for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint32_t>(i);
    }
    // Drops a trailing partial triangle, so 8 indices become 6. The winding loop below reads i + 2
    // and relies on this.
    indices.resize(indices.size() / 3 * 3);
    for (uint32_t i : indices)
      if (i >= vertices.size()) return;  // an index past the vertices: skip the primitive
    // glTF fronts run counter-clockwise; so do the mirrored ones, read in the left-handed world where
    // fronts run clockwise: reverse each triangle. A node with a negative scale already did.
    if (glm::determinant(glm::mat3(transform)) >= 0)
      for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
    // Adding no part for an empty primitive lets Build() recognise a file without triangles by its
    // empty part list.
    if (indices.empty()) return;
    ModelPart part;
    part.material = MaterialAt(primitive.material, part.materialName);
    part.mesh = std::make_shared<const Mesh>(std::move(vertices), std::move(indices));
    parts_.push_back(std::move(part));
  }

  // Bakes the node's placement into its primitives, so a mesh used by two nodes yields separate
  // vertices for each. The depth limit ends the recursion when a node lists itself as its child.
  void AddNode(int index, const Matrix4& parent, int depth) {
    if (index < 0 || index >= static_cast<int>(model_.nodes.size()) || depth > 64) return;
    const tinygltf::Node& node = model_.nodes[index];
    Matrix4 transform = parent * NodeMatrix(node);
    if (node.mesh >= 0 && node.mesh < static_cast<int>(model_.meshes.size()))
      for (const tinygltf::Primitive& p : model_.meshes[node.mesh].primitives) AddPrimitive(p, transform);
    for (int child : node.children) AddNode(child, transform, depth + 1);
  }

  std::shared_ptr<const Model> Build(std::string& error) {
    // Uses the file's default scene, or the first when none is named. If that scene does not
    // exist, every mesh is taken directly, without node transforms.
    int scene = model_.defaultScene >= 0 ? model_.defaultScene : 0;
    if (scene < static_cast<int>(model_.scenes.size())) {
      for (int root : model_.scenes[scene].nodes) AddNode(root, Matrix4(1), 0);
    } else {
      for (size_t i = 0; i < model_.meshes.size(); ++i)
        for (const tinygltf::Primitive& p : model_.meshes[i].primitives) AddPrimitive(p, Matrix4(1));
    }
    if (parts_.empty()) {
      error = "model \"" + path_ + "\" holds no triangles";
      return nullptr;
    }
    return std::make_shared<const Model>(std::move(parts_), path_);
  }

 private:
  const tinygltf::Model& model_;
  std::string path_;
  std::vector<ModelPart> parts_;
  std::map<int, std::shared_ptr<const Texture>> textures_;
};

}  // namespace

// SetParts() runs in the body because it writes parts_ and the bounds, which must be initialised
// first.
Model::Model(std::vector<ModelPart> parts, std::string path) : path_(std::move(path)) { SetParts(std::move(parts)); }

Model::Model(Deferred, std::string file) : deferred_(true), path_(std::move(file)) {}

std::shared_ptr<const Model> Model::ReadWhenFirstUsed(std::string file) {
  // make_shared cannot reach the private constructor, so the object is made with new. The file is
  // not opened here.
  return std::shared_ptr<const Model>(new Model(Deferred{}, std::move(file)));
}

const std::vector<ModelPart>& Model::Parts() const {
  // Threads that arrive during the first read wait for it to finish. LoadModelFile returns a model
  // built with its parts, so this does not recurse, and copying its part list shares the meshes. A
  // failed read also counts as done: it is logged once and not tried again.
  if (deferred_)
    std::call_once(read_, [this] {
      std::string error;
      if (std::shared_ptr<const Model> read = LoadModelFile(path_, error))
        SetParts(read->parts_);
      else
        Log::Error("Renderer: " + error + "; it is not drawn");
    });
  return parts_;
}

Vector3 Model::BoundsMin() const {
  // Forces a deferred read; without it the bounds would still be zero before the first use of
  // Parts().
  Parts();
  return boundsMin_;
}

Vector3 Model::BoundsMax() const {
  Parts();
  return boundsMax_;
}

// Const because Parts() const calls it; the members it writes are mutable. Empty meshes are
// skipped, as their zero bounds would stretch the box to the origin: parts spanning x = 2 to 3 and
// 5 to 6 give 2 to 6.
void Model::SetParts(std::vector<ModelPart> parts) const {
  parts_ = std::move(parts);
  bool first = true;
  for (const ModelPart& part : parts_) {
    if (part.mesh->Vertices().empty()) continue;
    boundsMin_ = first ? part.mesh->BoundsMin() : glm::min(boundsMin_, part.mesh->BoundsMin());
    boundsMax_ = first ? part.mesh->BoundsMax() : glm::max(boundsMax_, part.mesh->BoundsMax());
    first = false;
  }
}

std::shared_ptr<const Model> LoadModelFile(const std::string& file, std::string& error) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string err, warn;
  // The length test comes first because size() - 4 would wrap round for a shorter name and make
  // compare throw.
  bool binary = file.size() >= 4 && file.compare(file.size() - 4, 4, ".glb") == 0;
  bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, file)
                   : loader.LoadASCIIFromFile(&model, &err, &warn, file);
  // Trailing newlines are stripped from the loader's message so that it fits in a single log line.
  if (!ok) {
    error = "model \"" + file + "\" cannot be read: " + (err.empty() ? std::string("not a glTF file") : err);
    while (!error.empty() && error.back() == '\n') error.pop_back();
    return nullptr;
  }
  // The parts own their vertices and pixels, so the parsed model can be discarded on return.
  return Builder(model, file).Build(error);
}

std::shared_ptr<const Model> LoadModelAsset(std::string_view path, std::string& error) {
  std::string file = ModelAssetFile(path, error);
  // An empty file name means that ModelAssetFile has already filled in error.
  return file.empty() ? nullptr : LoadModelFile(file, error);
}

std::string ModelAssetFile(std::string_view path, std::string& error) {
  if (!IsSafeRelativeName(path)) {
    error = "model path \"" + std::string(path) + "\" must be relative to the assets folder";
    return {};
  }
  // Resources sit in assets/Resources; models in assets/models.
  std::filesystem::path resources = std::filesystem::path(Resources::Root()).lexically_normal();
  // A root such as "assets/Resources/" has an empty last component, and its parent would be
  // "assets/Resources" itself. Dropping the slash first makes the next parent_path() give
  // "assets".
  if (!resources.has_filename()) resources = resources.parent_path();
  std::string file = PathJoin(resources.parent_path().string(), path);
  if (!FileExists(file)) {
    error = "model \"" + std::string(path) + "\" not found in " + resources.parent_path().string();
    return {};
  }
  return file;
}

}  // namespace airtime
