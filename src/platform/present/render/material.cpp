/*
 * Registers a material's fields under their scene names and serves the main texture, its offset
 * and its scale by property name. Each accessor asks Known first, which also does the logging, so
 * the accessors need only choose between the field and a default.
 */
#include "platform/present/render/material.h"

#include <mutex>
#include <set>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/reflection.h"

namespace airtime {

void Material::Describe(TypeBuilder<Material>& t) {
  t.Field("color", &Material::color_);
  t.Field("shading", &Material::shading_);
  t.Field("mainTexture", &Material::mainTexture_);
  t.Field("mainTextureOffset", &Material::offset_);
  t.Field("mainTextureScale", &Material::scale_);
  t.Field("normalTexture", &Material::normalTexture);
  t.Field("smoothness", &Material::smoothness);
  t.Field("emission", &Material::emission);
}

bool Material::Known(std::string_view property) const {
  if (property == kMainTex) return true;
  // Once per name: a scene that scrolls a misspelt property every frame must not flood the log.
  static std::mutex mutex;
  // Shared by all materials, so a name misspelt on two of them is still reported once.
  static std::set<std::string, std::less<>> reported;
  // Held through the insert and the log call; the valid name has already returned without locking.
  std::lock_guard lock(mutex);
  if (reported.insert(std::string(property)).second)
    Log::Error("Material: no texture property '" + std::string(property) + "' (materials have \"_MainTex\")");
  return false;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<const Texture> texture) {
  if (Known(property)) mainTexture_ = std::move(texture);
}

std::shared_ptr<const Texture> Material::GetTexture(std::string_view property) const {
  // Null also comes back for the valid name when no texture is set, so it does not by itself mean
  // a wrong name.
  return Known(property) ? mainTexture_ : nullptr;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
  if (Known(property)) offset_ = offset;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  return Known(property) ? offset_ : Vector2{0, 0};
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
  if (Known(property)) scale_ = scale;
}

Vector2 Material::GetTextureScale(std::string_view property) const { return Known(property) ? scale_ : Vector2{1, 1}; }

}  // namespace airtime
