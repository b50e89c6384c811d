/*
 * Finds the renderer once in Start, then sets the texture offset in Update from the total game
 * time. With no renderer it logs one error and later updates do nothing.
 */
#include "vehicle/scene_behaviours/scroll_texture.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/present/render/mesh_renderer.h"
#include "platform/scene/reflection.h"

namespace airtime {

void ScrollTexture::Describe(TypeBuilder<ScrollTexture>& t) { t.Field("scrollSpeed", &ScrollTexture::scrollSpeed); }

void ScrollTexture::Start() {
  rend = GetGameObject().GetComponent<MeshRenderer>();
  if (!rend) Log::Error("ScrollTexture on '" + GetGameObject().Path() + "' has no MeshRenderer; nothing scrolls");
}

void ScrollTexture::Update() {
  MeshRenderer* renderer = rend.Get();
  if (!renderer) return;
  // At the default speed of 0.5, 3 seconds of game time give 1.5, so the offset set is (0, -1.5).
  const float offset = static_cast<float>(Time::GameTime() * scrollSpeed);
  renderer->GetMaterial().SetTextureOffset(Material::kMainTex, {0, -offset});
}

}  // namespace airtime
