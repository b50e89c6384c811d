#pragma once
// Makes AudioSource available to scene files, and audio clip fields loadable by resource path.

namespace airtime {

class ComponentRegistry;

// Registers AudioSource and the AudioClip asset loader (LoadAudioClip). Call once at start-up,
// before the first scene loads.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace airtime
