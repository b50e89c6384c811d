/*
 * Moves one focus between buttons from keys, d-pad and stick, and draws a frame object round the
 * focused one. Each update first checks that a menu is in front, then turns the input into a
 * direction, lets Move pick among the current candidates, handles press and back, and ends by
 * showing or hiding the frame. Candidates come from the same draw list that hit testing reads. The
 * stick's last position is kept between updates to tell a new push from a held one.
 */
#include "platform/present/ui/ui_focus.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/present/input/input.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/graphic.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/ui_layout.h"

namespace airtime {
namespace {

constexpr int kFrameSortOrder = 30000;     // over every scene canvas
constexpr float kFrameWidth = 6;           // canvas units
const Color kFrameColour = Colors::White;  // reads on the gold, blue and grey buttons alike
constexpr float kStickPush = 0.5f;         // a stick past this counts as one step

// Follows the same rule as the function of this name in ui_raycast.cpp, so a label or icon
// resolves to the button above it. The two must stay alike, or focus and pointer would disagree on
// which button owns a graphic.
Button* HandlerOf(GameObject& object) {
  for (Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (Button* b = t->Owner().GetComponent<Button>(); b && b->Enabled()) return b;
  return nullptr;
}

// One panel for every UIFocus, since the setter and getter are static.
Ref<GameObject> gModal;

bool Inside(const GameObject& object, const GameObject* panel) {
  return !panel || object.GetTransform().IsChildOf(panel->GetTransform());
}

// Any one of the three conditions is enough. Without an engine the answer is false, and Update
// then drops the focus.
bool MenuInFront() {
  Engine* engine = Engine::CurrentOrNull();
  return engine && (Time::TimeScale() == 0 || UIFocus::Modal() || !engine->FindWithTag("Player"));
}

bool AnyPad(ControllerButton button) {
  for (int pad = 0; pad < kMaxControllers; ++pad)
    if (Input::GetButtonDown(button, pad)) return true;
  return false;
}

void PressBack() {
  // The back key, as a key press of its own: down next frame, up the frame after.
  Input::State().FeedKey(kBackKey, true);
  Input::State().FeedKey(kBackKey, false);
}

}  // namespace

UIFocus::UIFocus() = default;
Button* UIFocus::Focused() const { return focused_.Get(); }

void UIFocus::SetModal(GameObject* panel) { gModal = panel; }

// Visibility is checked on each read, so a hidden panel can stay set: it stops confining the focus
// while hidden and does so again once shown.
GameObject* UIFocus::Modal() {
  GameObject* panel = gModal.Get();
  return panel && panel->ActiveInHierarchy() ? panel : nullptr;
}

int UIFocus::Nearest(Vector2 from, Vector2 way, const std::vector<Vector2>& centres) {
  int best = -1;
  float bestScore = 0;
  for (size_t i = 0; i < centres.size(); ++i) {
    Vector2 v = centres[i] - from;
    // `along` is the distance in the direction of `way`, `across` the distance to the side. Going
    // right, a centre at (100, 10) scores 100 + 2 * 10 = 120 and one at (60, 40) scores 60 + 2 *
    // 40 = 140, so the straighter one wins although it is farther.
    float along = v.x * way.x + v.y * way.y;
    // Skips centres behind, level with or at most one pixel ahead of the start, so a button in the
    // same row is no target for a move up or down.
    if (along <= 1) continue;
    float across = std::abs(v.x * way.y - v.y * way.x);
    float score = along + 2 * across;
    if (best < 0 || score < bestScore) {
      best = static_cast<int>(i);
      bestScore = score;
    }
  }
  return best;
}

std::vector<UIFocus::Candidate> UIFocus::Candidates() const {
  std::vector<UIDrawItem> items = BuildUIDrawList();
  auto topButtonAt = [&](Vector2 point) -> Button* {
    // Stops at the top-most graphic that catches pointers even if it has no button, so a plain
    // panel lying over a button hides it from the focus.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      if (it->graphic->raycastTarget && it->blocksRaycasts && it->screenRect.Contains(point))
        return HandlerOf(it->graphic->GetGameObject());
    return nullptr;
  };
  std::vector<Candidate> out;
  const GameObject* modal = Modal();
  for (const UIDrawItem& item : items) {
    if (!Inside(item.graphic->GetGameObject(), modal)) continue;
    if (!item.graphic->raycastTarget || !item.blocksRaycasts) continue;
    Button* button = HandlerOf(item.graphic->GetGameObject());
    if (!button || !button->navigable || !button->IsInteractable()) continue;
    // A button can own several graphics in the list; it is entered once, with the rectangle of its
    // own object and not that of the graphic.
    if (std::any_of(out.begin(), out.end(), [&](const Candidate& c) { return c.button == button; })) continue;
    Rect rect = UIScreenRect(button->GetGameObject());
    if (rect.width <= 0 || rect.height <= 0 || topButtonAt(rect.Center()) != button) continue;
    out.push_back({button, rect});
  }
  return out;
}

void UIFocus::SetFocus(Button* button) {
  focused_ = button;
  if (button)
    ShowFrame();
  else
    HideFrame();
}

void UIFocus::Move(Vector2 way) {
  std::vector<Candidate> all = Candidates();
  if (all.empty()) return SetFocus(nullptr);
  auto current = std::find_if(all.begin(), all.end(), [&](const Candidate& c) { return c.button == focused_.Get(); });
  if (current == all.end()) {
    // The first press only shows where the focus is: the top-left button in reading order.
    auto first = std::min_element(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
      // Centres within one pixel in height count as one row, and the smaller x wins there.
      // Otherwise the larger y comes first, because y points up.
      if (std::abs(a.rect.Center().y - b.rect.Center().y) > 1) return a.rect.Center().y > b.rect.Center().y;
      return a.rect.Center().x < b.rect.Center().x;
    });
    return SetFocus(first->button);
  }
  if (way.x == 0 && way.y == 0) return;
  std::vector<Vector2> centres;
  // The current button keeps its slot so that indexes match `all`, but at a far point that loses
  // to real targets. With nothing ahead, a move right or up picks it and so keeps the focus; a
  // move left or down gets -1.
  for (const Candidate& c : all) centres.push_back(c.button == current->button ? Vector2{1e9f, 1e9f} : c.rect.Center());
  int next = Nearest(current->rect.Center(), way, centres);
  if (next >= 0) SetFocus(all[static_cast<size_t>(next)].button);
}

// Any key or pad press the focus answers this frame; the stick is read separately.
static bool NavigationPressed(const InputState& input) {
  for (Key key : {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow, Key::Return})
    if (input.GetKeyDown(key)) return true;
  for (ControllerButton b : {ControllerButton::DPadUp, ControllerButton::DPadDown, ControllerButton::DPadLeft,
                             ControllerButton::DPadRight, ControllerButton::A, ControllerButton::B})
    if (AnyPad(b)) return true;
  return false;
}

void UIFocus::Update() {
  const InputState& input = Input::State();
  // Comes before the early returns below, so Start also works while no menu is in front.
  if (AnyPad(ControllerButton::Start)) PressBack();
  // Most frames nothing asks for the focus and none is shown: no scene scan then.
  const bool stickMoved = std::abs(input.GetAxis(ControllerAxis::LeftX)) > kStickPush ||
                          std::abs(input.GetAxis(ControllerAxis::LeftY)) > kStickPush ||
                          std::abs(lastStick_.x) > kStickPush || std::abs(lastStick_.y) > kStickPush;
  // The last stick position counts as movement too. That lets the frame in which the stick is
  // released go on and store the new value; otherwise the next push would look like one still
  // held.
  if (!focused_.Get()) {
    HideFrame();  // the focused button may have gone with its object
    if (!stickMoved && !NavigationPressed(input)) return;
  }
  if (!MenuInFront()) return SetFocus(nullptr);
  // A new touch wins over keys pressed in the same frame, as the focus is dropped before they are
  // read.
  for (const Touch& touch : input.Touches())
    if (touch.phase == TouchPhase::Began) return SetFocus(nullptr);

  if (Button* b = focused_.Get(); b && (!b->IsInteractable() || !b->navigable)) focused_.Reset();

  Vector2 way{0, 0};
  bool asked = false;
  // Later calls overwrite `way`, so a frame moves at most one step: up and right together go
  // right, and the stick overrides the keys.
  auto step = [&](bool pressed, Vector2 w) {
    if (!pressed) return;
    way = w;
    asked = true;
  };
  step(input.GetKeyDown(Key::UpArrow) || AnyPad(ControllerButton::DPadUp), {0, 1});
  step(input.GetKeyDown(Key::DownArrow) || AnyPad(ControllerButton::DPadDown), {0, -1});
  step(input.GetKeyDown(Key::LeftArrow) || AnyPad(ControllerButton::DPadLeft), {-1, 0});
  step(input.GetKeyDown(Key::RightArrow) || AnyPad(ControllerButton::DPadRight), {1, 0});
  // The stick steps once each time it is pushed past half way (screen y is up, the stick's down).
  Vector2 stick{input.GetAxis(ControllerAxis::LeftX), -input.GetAxis(ControllerAxis::LeftY)};
  // Only crossing the threshold counts: 0.3 to 0.7 is a push, 0.7 to 0.9 is not.
  auto pushed = [&](float now, float before) { return std::abs(now) > kStickPush && std::abs(before) <= kStickPush; };
  if (pushed(stick.x, lastStick_.x)) step(true, {stick.x > 0 ? 1.0f : -1.0f, 0});
  if (pushed(stick.y, lastStick_.y)) step(true, {0, stick.y > 0 ? 1.0f : -1.0f});
  lastStick_ = stick;
  if (asked) Move(way);

  // Runs after the move, so a direction and Return in one frame press the newly focused button.
  // With no focus, the press only places it.
  if (input.GetKeyDown(Key::Return) || AnyPad(ControllerButton::A)) {
    if (Button* b = focused_.Get())
      b->Press();
    else
      Move({0, 0});
  }
  if (AnyPad(ControllerButton::B)) PressBack();

  // Checked again because the press may have removed the button, and repeated each update so that
  // the frame follows a button that moves or resizes.
  if (focused_.Get())
    ShowFrame();
  else
    HideFrame();
}

void UIFocus::ShowFrame() {
  Button* button = focused_.Get();
  Engine* engine = Engine::CurrentOrNull();
  if (!button || !engine) return;
  GameObject* frame = frame_.Get();
  if (!frame) {
    frame = engine->Scenes().ActiveScene().CreateObject("FocusFrame");
    frame->AddComponent<Canvas>()->sortOrder = kFrameSortOrder;
    GameObject* ring = engine->Scenes().ActiveScene().CreateObject("Ring");
    ring->GetTransform().SetParent(&frame->GetTransform(), false);
    ring->AddComponent<RectTransform>()->SetAnchored({0, 0}, {0, 0}, {0, 0});
    Image* image = ring->AddComponent<Image>();
    image->color = kFrameColour;
    // The ring lies above the button; if it caught pointers, it would take the button's clicks and
    // fail the centre test in Candidates.
    image->raycastTarget = false;
    image->outlineWidth = kFrameWidth;
    frame_ = frame;
  }
  if (!frame->ActiveSelf()) frame->SetActive(true);
  const float scale = frame->GetComponent<Canvas>()->ScaleFactor();
  Rect r = UIScreenRect(button->GetGameObject());
  Transform* child = frame->GetTransform().Children().empty() ? nullptr : frame->GetTransform().Children().front();
  RectTransform* rt = child ? child->Owner().GetComponent<RectTransform>() : nullptr;
  Image* ring = child ? child->Owner().GetComponent<Image>() : nullptr;
  if (!rt || !ring) return;
  rt->pivot = {0, 0};
  // Dividing by the scale turns pixels into canvas units. At scale 2, a button at x 200 and 300
  // wide gets a frame at 94, 162 wide.
  rt->anchoredPosition = {r.x / scale - kFrameWidth, r.y / scale - kFrameWidth};
  rt->sizeDelta = {r.width / scale + 2 * kFrameWidth, r.height / scale + 2 * kFrameWidth};
  // Round the frame as the button is rounded, a frame's width further out.
  const Image* face = button->GetGameObject().GetComponent<Image>();
  ring->cornerRadius = face && face->cornerRadius > 0 ? face->cornerRadius + kFrameWidth : 0;
}

void UIFocus::HideFrame() {
  if (GameObject* frame = frame_.Get(); frame && frame->ActiveSelf()) frame->SetActive(false);
}

// With the stick zeroed, one still held across the switch counts as a new push.
void UIFocus::Forget() {
  focused_.Reset();
  frame_.Reset();
  lastStick_ = {0, 0};
}

}  // namespace airtime
