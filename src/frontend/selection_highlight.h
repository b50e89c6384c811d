#pragma once
// Shows which of a row of choices is the one in force, by colouring its button: the main menu's
// steering buttons (the steering mode in use) and level selection's tabs (the grid on show). It
// reads the state every frame, so the highlight is right however the choice was made.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/present/ui/image.h"
#include "platform/scene/reflection.h"

namespace airtime {

enum class HighlightSource {
  SteeringMode,  // choice i is the mobile steering mode i (buttons, wheel, tilt)
  ShownPanel,    // choice i is in force while panels[i] is shown
};

class SelectionHighlight final : public Component {
 public:
  static void Describe(TypeBuilder<SelectionHighlight>& t);
  const char* TypeName() const override { return "SelectionHighlight"; }

  HighlightSource source = HighlightSource::ShownPanel;
  std::vector<Ref<Image>> choices;
  std::vector<Ref<GameObject>> panels;  // for ShownPanel, one per choice
  Color selectedColor = Color::FromBytes(255, 179, 0);
  Color normalColor = Color::FromBytes(38, 50, 80, 230);

  // The choice in force now, or -1.
  int32_t Selected() const;

 protected:
  void LateUpdate() override;
};

}  // namespace airtime

template <>
struct airtime::EnumNames<airtime::HighlightSource> {
  static constexpr airtime::EnumName<airtime::HighlightSource> kEntries[] = {
      {airtime::HighlightSource::SteeringMode, "SteeringMode"}, {airtime::HighlightSource::ShownPanel, "ShownPanel"}};
};
