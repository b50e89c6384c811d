#pragma once
// Makes the render components available to scene files, and texture fields loadable by path.

namespace airtime {

class ComponentRegistry;

// Registers MeshRenderer, Camera and Light, and the Texture asset loader (found like sprites: the
// resources folder, then the textures folder). Call once at start-up, before the first scene loads.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace airtime
