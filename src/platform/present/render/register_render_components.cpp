#include "platform/present/render/register_render_components.h"

#include "platform/present/render/camera.h"
#include "platform/present/render/environment.h"
#include "platform/present/render/light.h"
#include "platform/present/render/mesh_renderer.h"
#include "platform/present/render/model.h"
#include "platform/present/render/particle_system.h"
#include "platform/present/render/skid_marks.h"
#include "platform/present/render/terrain.h"
#include "platform/present/render/texture.h"
#include "platform/present/ui/sprite.h"
#include "platform/scene/asset_loaders.h"
#include "platform/scene/component_registry.h"

namespace airtime {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<Camera>("Camera");
  registry.Register<Light>("Light");
  registry.Register<Environment>("Environment");
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<SkidMarks>("SkidMarks");
  registry.Register<Terrain>("Terrain");
  // Models are read here to report a bad file with its scene, then dropped: their meshes are read
  // again when first drawn, since a scene names models it never shows (every vehicle on offer).
  AssetLoaders::Register<Model>("Model",
                                [](const std::string& path, std::string& error) -> std::shared_ptr<const Model> {
                                  std::string file = ModelAssetFile(path, error);
                                  if (file.empty() || !LoadModelFile(file, error)) return nullptr;
                                  return Model::ReadWhenFirstUsed(file);
                                });
  // World textures are found and decoded as sprites are; they tile, so they repeat. Read here to
  // report a bad file with its scene, the pixels are read again when first drawn and dropped once
  // uploaded: a scene names textures it never shows (the decals of every vehicle on offer).
  AssetLoaders::Register<Texture>(
      "Texture", [](const std::string& path, std::string& error) -> std::shared_ptr<const Texture> {
        SpritePtr sprite = LoadSprite(path, error);
        if (!sprite) return nullptr;
        return std::make_shared<Texture>(sprite->Width(), sprite->Height(), TextureWrap::Repeat, [path] {
          SpritePtr again = LoadSprite(path);
          return again ? again->Pixels() : std::vector<uint8_t>();
        });
      });
}

}  // namespace airtime
