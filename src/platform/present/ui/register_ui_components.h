#pragma once
// Makes the UI widgets available to scene files, and sprite fields loadable by resource path.

namespace airtime {

class ComponentRegistry;

// Registers Canvas, RectTransform, Image, Text, Button, CanvasGroup and UIShiny, and the Sprite
// asset loader (LoadSprite). Call once at start-up, before the first scene loads.
void RegisterUIComponents(ComponentRegistry& registry);

}  // namespace airtime
