/*
 * Builds the popup's widgets from the current settings and sends every answer through
 * RatePopup::Choose. The buttons and the headless timer both go that way instead of calling Close
 * themselves, so the answer is stored and the open reference cleared before Close destroys the
 * object and runs the callback.
 */
#include "packages/ratepopup/rate_popup_dialog.h"

#include "packages/ratepopup/rate_popup.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/text.h"

namespace airtime {
namespace {

GameObject* Child(GameObject& parent, const char* name) {
  return parent.GetScene()->CreateObject(name, &parent.GetTransform());
}

Text* Label(GameObject& parent, const char* name, const std::string& text, int size, Vector2 position, Vector2 extent,
            Color color) {
  GameObject* object = Child(parent, name);
  object->AddComponent<RectTransform>()->SetAnchored({0.5f, 0.5f}, position, extent);
  Text* label = object->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  return label;
}

}  // namespace

void RatePopupDialog::Awake() {
  Build();
  if (Engine::Current().Headless()) StartRoutine(DismissLater());
}

void RatePopupDialog::Build() {
  const RatePopupSettings& settings = RatePopup::Settings();
  GameObject& root = GetGameObject();
  root.AddComponent<Canvas>()->sortOrder = kSortOrder;

  // The dimmed backdrop is a click target, so nothing below the popup can be pressed.
  GameObject* shade = Child(root, "Shade");
  shade->AddComponent<RectTransform>()->SetStretched();
  shade->AddComponent<Image>()->color = Color{0, 0, 0, 0.6f};

  GameObject* panel = Child(root, "Panel");
  panel->AddComponent<RectTransform>()->SetAnchored({0.5f, 0.5f}, {0, 0}, {960, 560});
  panel->AddComponent<Image>()->color = Color::FromBytes(32, 40, 56);
  Label(*panel, "Title", settings.title, 64, {0, 170}, {880, 100}, Colors::White);
  Label(*panel, "Message", settings.message, 38, {0, 30}, {860, 160}, Color::FromBytes(210, 218, 230));

  // The labels are references into the static settings object, not copies, so this array is only
  // good within Build, while no Configure call replaces the strings.
  struct Choice {
    const char* name;
    const std::string& label;
    RatePopupChoice choice;
    Color color;
  } choices[] = {
      {"Rate", settings.rateLabel, RatePopupChoice::Rate, Color::FromBytes(255, 176, 32)},
      {"Later", settings.laterLabel, RatePopupChoice::Later, Color::FromBytes(86, 100, 124)},
      {"Never", settings.neverLabel, RatePopupChoice::Never, Color::FromBytes(86, 100, 124)},
  };
  for (int i = 0; i < 3; ++i) {
    GameObject* object = Child(*panel, choices[i].name);
    // The centres fall at x = -300, 0 and 300. With a width of 270 that leaves gaps of 30, and the
    // outer edges at 435 stay inside the panel's half width of 480.
    object->AddComponent<RectTransform>()->SetAnchored({0.5f, 0.5f}, {-300.0f + 300.0f * i, -170}, {270, 110});
    object->AddComponent<Image>()->color = choices[i].color;
    Button* button = object->AddComponent<Button>();
    // Copied into a local so the listener captures the value; the choices array is gone by the
    // time a button is pressed.
    RatePopupChoice choice = choices[i].choice;
    button->onClick.AddListener([choice] { RatePopup::Choose(choice); }, this);
    Label(*object, "Label", choices[i].label, 40, {0, 0}, {260, 100}, Colors::White);
    buttons_[i] = Ref<Button>(button);
  }
}

Button* RatePopupDialog::ChoiceButton(int index) const {
  // An index outside 0 to 2 gives null instead of reading past the array.
  return index >= 0 && index < 3 ? buttons_[index].Get() : nullptr;
}

Routine RatePopupDialog::DismissLater() {
  // Counts real time, so a game that has frozen its time scale still gets past the popup.
  co_await WaitForSecondsRealtime(RatePopup::Settings().headlessCloseSeconds);
  RatePopup::Choose(RatePopupChoice::Later);
}

void RatePopupDialog::Close() {
  if (closed_) return;
  // Set before the callback runs, so a Close made from inside it returns at once.
  closed_ = true;
  Destroy(&GetGameObject());
  // Moved to a local first, so the call does not depend on a member of a component already handed
  // to Destroy.
  auto onClosed = std::move(onClosed_);
  if (onClosed) onClosed();
}

}  // namespace airtime
