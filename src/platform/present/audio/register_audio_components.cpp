/*
 * Ties audio into the scene system by registering one component type under a string name and one
 * asset loader that forwards its path and error to LoadAudioClip.
 */
#include "platform/present/audio/register_audio_components.h"

#include "platform/present/audio/audio_clip.h"
#include "platform/present/audio/audio_source.h"
#include "platform/scene/asset_loaders.h"
#include "platform/scene/component_registry.h"

namespace airtime {

void RegisterAudioComponents(ComponentRegistry& registry) {
  registry.Register<AudioSource>("AudioSource");
  AssetLoaders::Register<AudioClip>(
      "AudioClip", [](const std::string& path, std::string& error) { return LoadAudioClip(path, error); });
}

}  // namespace airtime
