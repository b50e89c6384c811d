/*
 * Registers the UI components by name in the given registry. The sprite loader goes to
 * AssetLoaders instead, which is reached statically and not through the registry argument.
 */
#include "platform/present/ui/register_ui_components.h"

#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/canvas_group.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/sprite.h"
#include "platform/present/ui/text.h"
#include "platform/present/ui/ui_shiny.h"
#include "platform/scene/asset_loaders.h"
#include "platform/scene/component_registry.h"

namespace airtime {

void RegisterUIComponents(ComponentRegistry& registry) {
  // The string is separate from the C++ class name, so renaming a class does not change the name
  // it is registered under.
  registry.Register<Canvas>("Canvas");
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Image>("Image");
  registry.Register<Text>("Text");
  registry.Register<Button>("Button");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<UIShiny>("UIShiny");
  AssetLoaders::Register<Sprite>("Sprite",
                                 [](const std::string& path, std::string& error) { return LoadSprite(path, error); });
}

}  // namespace airtime
