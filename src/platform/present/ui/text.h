#pragma once
// A text label drawn inside its RectTransform. Disabling the component hides the label.

#include <cstdint>
#include <string>

#include "platform/present/ui/graphic.h"
#include "platform/scene/enum_names.h"

namespace airtime {

template <typename T>
class TypeBuilder;

enum class TextAnchor : int32_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text final : public Graphic {
 public:
  // Scene-file fields, by member name.
  static void Describe(TypeBuilder<Text>& t);

  Text() { raycastTarget = false; }  // labels on buttons should not swallow the button's clicks

  std::string text;
  int fontSize = 32;  // canvas units (scaled with the canvas like everything else)
  TextAnchor alignment = TextAnchor::MiddleCenter;
  std::string font;  // font asset path; empty: the renderer's default font
  // A copy drawn under the text, a little down and to the right, in this colour (transparent: none):
  // text over the moving world stays readable on a light sky or a yellow line.
  Color shadowColor = Colors::Clear;

  const char* TypeName() const override { return "Text"; }
};

}  // namespace airtime

template <>
struct airtime::EnumNames<airtime::TextAnchor> {
  static constexpr airtime::EnumName<airtime::TextAnchor> kEntries[] = {
      {airtime::TextAnchor::UpperLeft, "UpperLeft"},       {airtime::TextAnchor::UpperCenter, "UpperCenter"},
      {airtime::TextAnchor::UpperRight, "UpperRight"},     {airtime::TextAnchor::MiddleLeft, "MiddleLeft"},
      {airtime::TextAnchor::MiddleCenter, "MiddleCenter"}, {airtime::TextAnchor::MiddleRight, "MiddleRight"},
      {airtime::TextAnchor::LowerLeft, "LowerLeft"},       {airtime::TextAnchor::LowerCenter, "LowerCenter"},
      {airtime::TextAnchor::LowerRight, "LowerRight"}};
};
