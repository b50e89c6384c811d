#pragma once
// How a surface looks: a colour, an optional main texture with its offset and scale, an optional
// normal map, how glossy it is, what light it gives off, and whether the scene's light shades it.
// Texture properties are named as the scenes name them ("_MainTex").

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/math.h"
#include "platform/present/render/texture.h"
#include "platform/scene/enum_names.h"

namespace airtime {

template <typename T>
class TypeBuilder;

enum class Shading : int32_t {
  Lit,    // directional light plus ambient
  Unlit,  // colour times texture, as is (signs, sky props)
};

class Material {
 public:
  static constexpr std::string_view kMainTex = "_MainTex";
  // Scene files set "color", "shading", "mainTexture" (a texture path), "mainTextureOffset",
  // "mainTextureScale", "normalTexture" (a texture path), "smoothness" and "emission".
  static void Describe(TypeBuilder<Material>& t);

  Material() = default;
  explicit Material(Color color, std::shared_ptr<const Texture> mainTexture = nullptr)
      : color_(color), mainTexture_(std::move(mainTexture)) {}

  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  Shading GetShading() const { return shading_; }
  void SetShading(Shading shading) { shading_ = shading; }
  // Colour alpha below 1 draws the surface blended, after the opaque ones.
  bool IsTransparent() const { return color_.a < 0.999f; }

  // Texture properties by name. An unknown name is logged once and ignored (reads give the defaults).
  void SetTexture(std::string_view property, std::shared_ptr<const Texture> texture);
  std::shared_ptr<const Texture> GetTexture(std::string_view property) const;
  void SetTextureOffset(std::string_view property, Vector2 offset);
  Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureScale(std::string_view property, Vector2 scale);
  Vector2 GetTextureScale(std::string_view property) const;

  const std::shared_ptr<const Texture>& MainTexture() const { return mainTexture_; }
  // Tangent-space normals (OpenGL convention, +Y up in the image), tiled like the main texture.
  std::shared_ptr<const Texture> normalTexture;
  // 0 matte (no highlight, the cheaper shader) .. 1 glossy: the size and strength of the sun's highlight.
  float smoothness = 0;
  bool HasHighlight() const { return smoothness > 0.01f; }
  // Added unlit (lamps, gates); alpha is ignored.
  Color emission = Colors::Black;
  Vector2 MainTextureOffset() const { return offset_; }
  Vector2 MainTextureScale() const { return scale_; }

 private:
  bool Known(std::string_view property) const;

  Color color_ = Colors::White;
  Shading shading_ = Shading::Lit;
  std::shared_ptr<const Texture> mainTexture_;
  Vector2 offset_{0, 0};
  Vector2 scale_{1, 1};
};

}  // namespace airtime

template <>
struct airtime::EnumNames<airtime::Shading> {
  static constexpr airtime::EnumName<airtime::Shading> kEntries[] = {{airtime::Shading::Lit, "Lit"},
                                                                     {airtime::Shading::Unlit, "Unlit"}};
};
