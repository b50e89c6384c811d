/*
 * Joins a fixed paragraph about the goal to the control list of the current device and writes both
 * into one label, replacing its text.
 */
#include "frontend/help_text.h"

#include <string>

#include "frontend/controls_help.h"

namespace airtime {
namespace {

// The closing blank line separates this from the controls heading.
constexpr const char* kGoal =
    "Pick a vehicle and a level, then reach each finish point in order, some against the clock. "
    "A fall puts you back at the last checkpoint and costs one of five revives.\n\n";

}  // namespace

void HelpText::Describe(TypeBuilder<HelpText>& t) {
  t.Field("body", &HelpText::body);
  t.Operation("Fill", &HelpText::Fill);
}

void HelpText::Fill() {
  if (body) body->text = std::string(kGoal) + ControlsText(CurrentControlDevice());
}

}  // namespace airtime
