/*
 * Runs the settings panel from a table of rows, each with a label, a function that reads its value
 * as text and one that steps it. Awake fills the table and builds the widgets from it. A click
 * goes through Step, which finds the row by label, runs its step function and refreshes all the
 * shown values from the settings, so the screen keeps no values of its own. While shown, the panel
 * is the UI focus modal; a back press is noted in Update and acted on in LateUpdate.
 */
#include "frontend/settings_screen.h"

#include <algorithm>

#include "frontend/controls_help.h"
#include "frontend/settings.h"
#include "packages/vehicle/mobile_steering.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/present/input/input.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/text.h"
#include "platform/present/ui/ui_focus.h"
#include "platform/scene/reflection.h"
#include "platform/storage/preferences.h"
#include "state/game_manager.h"

namespace airtime {
namespace {

const Color kShade = Color::FromBytes(10, 16, 32, 235);
const Color kBox = Color::FromBytes(20, 33, 61);
constexpr const char* kGhostEnabled = "GhostEnabled";
const Color kButton = Color::FromBytes(31, 111, 178);
const Color kGold = Color::FromBytes(242, 165, 22);
constexpr int kVolumeStep = 10;
// The radii the menus' buttons and dialog boxes have, in reference units.
constexpr float kButtonRadius = 18, kBoxRadius = 24;

// The position is an offset from the parent's centre, with y growing upwards.
GameObject* Child(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  GameObject* object = parent.GetScene()->CreateObject(name, &parent.GetTransform());
  object->AddComponent<RectTransform>()->SetAnchored({0.5f, 0.5f}, position, size);
  return object;
}

Text* Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 position, Vector2 size,
            int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter, Color colour = Colors::White) {
  Text* label = Child(parent, name, position, size)->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->color = colour;
  return label;
}

Button* MakeButton(GameObject& parent, const std::string& name, const std::string& text, Vector2 position,
                   Vector2 size) {
  GameObject* object = Child(parent, name, position, size);
  Image* face = object->AddComponent<Image>();
  face->color = kButton;
  face->cornerRadius = kButtonRadius;
  Button* button = object->AddComponent<Button>();
  Label(*object, "Label", text, {0, 0}, size, 40);
  return button;
}

// Wraps at both ends. The remainder of a negative number is negative in C++, so count is added and
// the remainder taken again: value 0, direction -1, count 4 gives -1, then 3. The count must be
// above 0.
int Cycle(int value, int direction, int count) { return ((value + direction) % count + count) % count; }

const char* SteeringName(MobileSteeringMode mode) {
  switch (mode) {
    case MobileSteeringMode::TouchButtons:
      return "Buttons";
    case MobileSteeringMode::SteeringWheel:
      return "Wheel";
    case MobileSteeringMode::Tilt:
      return "Tilt";
  }
  // Reached only by a value outside the three modes; the row then shows no text.
  return "";
}

int WindowIndex() {
  WindowSize now = GameSettings::Window();
  const auto& sizes = GameSettings::kWindowSizes;
  for (size_t i = 0; i < sizes.size(); ++i)
    if (sizes[i].width == now.width && sizes[i].height == now.height) return static_cast<int>(i);
  return 1;  // an own size from the command line: the next step starts from 1280x720
}

}  // namespace

void SettingsScreen::Describe(TypeBuilder<SettingsScreen>& t) {
  t.Operation("Show", &SettingsScreen::Show);
  t.Operation("Hide", &SettingsScreen::Hide);
}

void SettingsScreen::Awake() {
  // Volume steps rely on the setters' clamp: 95 plus 10 is stored as 100, and the next step down
  // gives 90. The quality getter stays within 0..3, so it can index the four names. The two-state
  // rows ignore the direction, so both of their buttons toggle.
  rows_ = {
      {"Music volume", [] { return std::to_string(GameSettings::MusicVolume()); },
       [](int d) { GameSettings::SetMusicVolume(GameSettings::MusicVolume() + d * kVolumeStep); }},
      {"Effects volume", [] { return std::to_string(GameSettings::EffectsVolume()); },
       [](int d) { GameSettings::SetEffectsVolume(GameSettings::EffectsVolume() + d * kVolumeStep); }},
      {"Quality", [] { return std::string(GameSettings::kQualityNames[GameSettings::QualityPreset()]); },
       [](int d) { GameSettings::SetQualityPreset(Cycle(GameSettings::QualityPreset(), d, 4)); }},
      {"Display", [] { return std::string(GameSettings::Fullscreen() ? "Fullscreen" : "Window"); },
       [](int) { GameSettings::SetFullscreen(!GameSettings::Fullscreen()); }},
      {"Window size",
       [] {
         WindowSize w = GameSettings::Window();
         return std::to_string(w.width) + " x " + std::to_string(w.height);
       },
       [](int d) {
         const auto& sizes = GameSettings::kWindowSizes;
         // Stops at the ends instead of wrapping: at index 4 a step right gives 5, held to 4. A
         // size not in the list counts as index 1, so a step right from it gives 1600 x 900.
         int next = std::clamp(WindowIndex() + d, 0, static_cast<int>(sizes.size()) - 1);
         GameSettings::SetWindow(sizes[static_cast<size_t>(next)]);
       }},
      {"Steering", [] { return std::string(SteeringName(MobileSteering::Mode())); },
       [](int d) {
         // As the main menu's steering buttons: the process-wide mode and GameManager's record of it.
         int mode = Cycle(static_cast<int>(MobileSteering::Mode()), d, 3);
         // The mode runs from 0 to 2, while control_type holds the same choice as 1 to 3.
         MobileSteering::SetMode(static_cast<MobileSteeringMode>(mode));
         GameManager::Instance().control_type = mode + 1;
       }},
      // The translucent car of the best run in each level (read by the level's GhostCar).
      {"Ghost car", [] { return std::string(Preferences::GetInt(kGhostEnabled, 1) != 0 ? "On" : "Off"); },
       [](int) { Preferences::SetInt(kGhostEnabled, Preferences::GetInt(kGhostEnabled, 1) != 0 ? 0 : 1); }},
  };
  // Build makes widgets for the rows it finds, so the table must be complete by now.
  Build();
}

void SettingsScreen::Build() {
  GameObject& root = GetGameObject();
  GameObject* panel = root.GetScene()->CreateObject("SettingsPanel", &root.GetTransform());
  panel->AddComponent<RectTransform>()->SetStretched();
  panel->AddComponent<Image>()->color = kShade;  // also keeps clicks from what is behind
  // Below the top banner's strip.
  GameObject* box = Child(*panel, "Box", {0, -70}, {1700, 860});
  Image* boxFace = box->AddComponent<Image>();
  boxFace->color = kBox;
  boxFace->cornerRadius = kBoxRadius;
  Label(*box, "Title", "Settings", {0, 340}, {1200, 100}, 72, TextAnchor::MiddleCenter, kGold);

  // Seven rows, 82 apart, run from 230 down to 230 - 6 * 82 = -262, which clears the Back button
  // at -368. An eighth at -344 would overlap it.
  float y = 230;
  for (Row& row : rows_) {
    Label(*box, row.label + " Label", row.label, {-560, y}, {440, 90}, 40, TextAnchor::MiddleLeft);
    row.less = MakeButton(*box, row.label + " Less", "<", {-230, y}, {100, 74});
    row.shown = Label(*box, row.label + " Value", "", {-20, y}, {300, 90}, 40);
    row.more = MakeButton(*box, row.label + " More", ">", {190, y}, {100, 74});
    // The listeners keep a copy of the label and look the row up at each click, so they hold no
    // reference to the loop's row. Labels must therefore be unique: Find returns the first match.
    const std::string name = row.label;
    row.less->onClick.AddListener([this, name] { Step(name, -1); }, this);
    row.more->onClick.AddListener([this, name] { Step(name, 1); }, this);
    y -= 82;
  }
  Label(*box, "Controls Title", "Controls", {560, 200}, {520, 80}, 44, TextAnchor::MiddleLeft, kGold);
  controls_ = Label(*box, "Controls", "", {560, -90}, {520, 500}, 34, TextAnchor::UpperLeft);
  Button* back = MakeButton(*box, "Back", "Back", {0, -368}, {320, 84});
  back->onClick.AddListener([this] { Hide(); }, this);
  panel->SetActive(false);
  panel_ = panel;
}

void SettingsScreen::Show() {
  GameObject* panel = panel_.Get();
  if (!panel) return;
  // Drops a close request left from before, which would otherwise hide the panel again in the next
  // LateUpdate.
  closeAsked_ = false;
  // The value labels are built empty, and settings may have changed while the panel was hidden, so
  // the texts are filled before it appears.
  Refresh();
  panel->SetActive(true);
  UIFocus::SetModal(panel);
}

void SettingsScreen::Hide() {
  if (GameObject* panel = panel_.Get()) panel->SetActive(false);
  // Gives up the modal only if it is this panel or none is set; one that belongs to something else
  // stays.
  if (UIFocus::Modal() == nullptr || UIFocus::Modal() == panel_.Get()) UIFocus::SetModal(nullptr);
}

bool SettingsScreen::IsShown() const {
  GameObject* panel = panel_.Get();
  return panel && panel->ActiveInHierarchy();
}

// Needs the exact label, case included, and gives null for an unknown one. The pointer leads into
// rows_, so it holds only while that vector is not refilled or resized.
const SettingsScreen::Row* SettingsScreen::Find(const std::string& row) const {
  auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.label == row; });
  return it == rows_.end() ? nullptr : &*it;
}

// Asks the setting itself, not the text on screen, so it also answers while the panel is hidden.
// An unknown label gives an empty string.
std::string SettingsScreen::Value(const std::string& row) const {
  const Row* r = Find(row);
  return r ? r->value() : "";
}

// An unknown label changes no setting, but the texts are refreshed all the same.
void SettingsScreen::Step(const std::string& row, int direction) {
  if (const Row* r = Find(row)) r->step(direction);
  Refresh();
}

// A negative direction picks the "<" button; any other, 0 included, picks ">".
Button* SettingsScreen::StepButton(const std::string& row, int direction) const {
  const Row* r = Find(row);
  return r ? (direction < 0 ? r->less : r->more).Get() : nullptr;
}

void SettingsScreen::Refresh() {
  for (Row& row : rows_)
    if (Text* shown = row.shown.Get()) shown->text = row.value();
  if (Text* controls = controls_.Get()) controls->text = ControlsText(CurrentControlDevice());
}

void SettingsScreen::Update() {
  // A back press while the panel is hidden must not leave a close request behind.
  if (!IsShown()) return;
  // Closed after the frame's updates, so the scene's own back-key shortcut sees the screen open.
  if (Input::BackPressed()) closeAsked_ = true;
  if (Text* controls = controls_.Get()) {
    // The device in use can change while the screen is open, so the help is worked out each frame
    // but assigned only when it differs.
    std::string wanted = ControlsText(CurrentControlDevice());
    if (controls->text != wanted) controls->text = wanted;
  }
}

void SettingsScreen::LateUpdate() {
  if (!closeAsked_) return;
  closeAsked_ = false;
  Hide();
}

void SettingsScreen::OnDestroy() {
  // Without this the focus would stay on a panel whose screen is gone.
  if (UIFocus::Modal() == panel_.Get()) UIFocus::SetModal(nullptr);
}

}  // namespace airtime
