/*
 * Taps and measures small UI screens built in code to check which button gets a click, how
 * listeners run, where elements land and in what order they are drawn. The hit cases share one
 * tree: each row of the table alters it, then the test binds listeners and taps the middle of the
 * screen. The other tests build their own canvas on the same fixture. Screen size is shared state,
 * which the fixture's destructor resets after the layout test changes it.
 */
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/present/ui/canvas_group.h"
#include "platform/present/ui/text.h"
#include "platform/present/ui/ui_layout.h"
#include "platform/present/ui/ui_raycast.h"
#include "tests/platform/present/present_fixture.h"

namespace airtime::testing {
namespace {

// Canvas > Back (full-screen button) and Canvas > Group > Front (a button in the middle, on top).
struct HitCase {
  // Also becomes part of the test's name, so it must stay distinct from the others once
  // punctuation and spaces are turned into underscores.
  const char* name;
  std::function<void(GameObject* group, GameObject* front, GameObject* canvas)> setup;
  const char* expected;  // the button a click reaches: "Front", "Back", "Other" or "" for none
};

// WithParamInterface adds the parameter to a fixture that already has its own test base class.
class UIHitTest : public PresentTest, public ::testing::WithParamInterface<HitCase> {};

// Back fills the 1920x1080 canvas behind Front, so a click that passes through Front shows up as
// "Back", while one that Front swallows reaches no button. That tells blocking apart from letting
// through.
TEST_P(UIHitTest, ClickReachesTheTopMostInteractableTarget) {
  GameObject* canvas = MakeCanvas();
  MakeButton("Back", canvas, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
  GameObject* group = ActiveScene().CreateObject("Group", &canvas->GetTransform());
  group->AddComponent<CanvasGroup>();
  GameObject* front = MakeButton("Front", group, {0.5f, 0.5f}, {0, 0}, {400, 200});
  GetParam().setup(group, front, canvas);

  // Listeners are added after setup so that buttons a case creates, such as Other, report too.
  // Names are appended, so a click that reached two buttons would give a joined name and fail.
  std::string clicked;
  for (Button* b : engine->FindObjectsOfType<Button>())
    b->onClick.AddListener([&clicked, b] { clicked += b->GetGameObject().Name(); });

  Tap({640, 360});
  EXPECT_EQ(clicked, GetParam().expected);
}

const HitCase kHitCases[] = {
    {"plain", [](GameObject*, GameObject*, GameObject*) {}, "Front"},
    {"front not interactable blocks the click",
     [](GameObject*, GameObject* f, GameObject*) { f->GetComponent<Button>()->interactable = false; }, ""},
    {"front hidden", [](GameObject*, GameObject* f, GameObject*) { f->SetActive(false); }, "Back"},
    {"front image not a target",
     [](GameObject*, GameObject* f, GameObject*) { f->GetComponent<Image>()->raycastTarget = false; }, "Back"},
    {"front image disabled",
     [](GameObject*, GameObject* f, GameObject*) { f->GetComponent<Image>()->SetEnabled(false); }, "Back"},
    {"group lets raycasts through",
     [](GameObject* g, GameObject*, GameObject*) { g->GetComponent<CanvasGroup>()->blocksRaycasts = false; }, "Back"},
    {"group not interactable catches the click",
     [](GameObject* g, GameObject*, GameObject*) { g->GetComponent<CanvasGroup>()->interactable = false; }, ""},
    {"group hidden the controls way",
     [](GameObject* g, GameObject*, GameObject*) { g->GetComponent<CanvasGroup>()->SetShown(false); }, "Back"},
    {"disabled group no longer applies",
     [](GameObject* g, GameObject*, GameObject*) {
       // The flag alone would swallow the click, as in the case above that sets only interactable.
       // Disabling the component has to cancel that.
       auto* group = g->GetComponent<CanvasGroup>();
       group->interactable = false;
       group->SetEnabled(false);
     },
     "Front"},
    {"outer group not interactable wins over an inner one",
     [](GameObject* g, GameObject* f, GameObject*) {
       // Groups combine down the hierarchy: an inner true cannot bring back what an outer group
       // turned off.
       g->GetComponent<CanvasGroup>()->interactable = false;
       f->AddComponent<CanvasGroup>()->interactable = true;
     },
     ""},
    {"inner group ignoring its parents",
     [](GameObject* g, GameObject* f, GameObject*) {
       // The same outer group as in the case before, but here the inner one cuts the chain, so
       // only its own settings count for Front.
       g->GetComponent<CanvasGroup>()->interactable = false;
       f->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
     },
     "Front"},
    {"label child hit rises to the button",
     [](GameObject*, GameObject* f, GameObject* c) {
       // With its own image out of the way, Front can be reached only through the label. The hit
       // lands on the Text and climbs to the Button on its parent; without the label the click
       // would go to Back.
       f->GetComponent<Image>()->raycastTarget = false;
       GameObject* label = c->GetScene()->CreateObject("Label", &f->GetTransform());
       label->AddComponent<Text>()->raycastTarget = true;
     },
     "Front"},
    {"front button component disabled: its image still covers",
     [](GameObject*, GameObject* f, GameObject*) { f->GetComponent<Button>()->SetEnabled(false); }, ""},
    {"a later canvas with a higher sort order is on top",
     [](GameObject*, GameObject*, GameObject* c) {
       // Other is only 50x50 but covers the tapped centre. Its canvas has order 5 against 1 for
       // the main one, so it wins over Front.
       GameObject* top = c->GetScene()->CreateObject("Top");
       top->AddComponent<Canvas>()->sortOrder = 5;
       GameObject* other = top->GetScene()->CreateObject("Other", &top->GetTransform());
       other->AddComponent<RectTransform>()->SetAnchored({0.5f, 0.5f}, {0, 0}, {50, 50});
       other->AddComponent<Image>();
       other->AddComponent<Button>();
       c->GetComponent<Canvas>()->sortOrder = 1;
     },
     "Other"},
    {"a canvas with a lower sort order is below",
     [](GameObject*, GameObject*, GameObject* c) {
       // Created after the main canvas yet placed under it, -1 against 0: sort order decides, not
       // the order of creation.
       GameObject* low = c->GetScene()->CreateObject("Low");
       low->AddComponent<Canvas>()->sortOrder = -1;
       GameObject* other = low->GetScene()->CreateObject("Other", &low->GetTransform());
       other->AddComponent<RectTransform>()->SetAnchored({0.5f, 0.5f}, {0, 0}, {50, 50});
       other->AddComponent<Image>();
       other->AddComponent<Button>();
     },
     "Front"},
};

// Test names may hold only letters, digits and underscores, so "front hidden" becomes
// "front_hidden". The cast to unsigned char is needed because isalnum is undefined for negative
// values.
INSTANTIATE_TEST_SUITE_P(Cases, UIHitTest, ::testing::ValuesIn(kHitCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

using UITest = PresentTest;

// A click needs the press and the release on one button. Dragging from A to B must click neither
// and must still clear A's pressed state.
TEST_F(UITest, PressAndReleaseMustBeOnTheSameButton) {
  GameObject* canvas = MakeCanvas();
  GameObject* a = MakeButton("A", canvas, {0.25f, 0.5f}, {0, 0}, {200, 200});
  GameObject* b = MakeButton("B", canvas, {0.75f, 0.5f}, {0, 0}, {200, 200});
  int clicksA = 0, clicksB = 0;
  a->GetComponent<Button>()->onClick.AddListener([&] { ++clicksA; });
  b->GetComponent<Button>()->onClick.AddListener([&] { ++clicksB; });
  Vector2 pa = a->GetComponent<RectTransform>()->ScreenRect().Center();
  Vector2 pb = b->GetComponent<RectTransform>()->ScreenRect().Center();

  // The press gets a frame of its own so that IsPressed can be seen before the finger moves away.
  In().FeedTouchDown(0, pa);
  engine->RunFrame();
  EXPECT_TRUE(a->GetComponent<Button>()->IsPressed());
  In().FeedTouchMove(0, pb);
  In().FeedTouchUp(0, pb);
  engine->RunFrames(2);
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 0);
  EXPECT_FALSE(a->GetComponent<Button>()->IsPressed());

  // The mouse is one touch while its button is held.
  In().FeedMouseMove(pb);
  // The count of exactly 1 also shows that the abandoned drag left no click behind for B.
  In().FeedMouseButton(MouseButton::Left, true);
  In().FeedMouseButton(MouseButton::Left, false);
  engine->RunFrames(2);
  EXPECT_EQ(clicksB, 1);
}

TEST_F(UITest, ListenersRunInOrderAndOwnersRemoveOnlyTheirOwn) {
  GameObject* canvas = MakeCanvas();
  Button* button = MakeButton("Buy", canvas, {0.5f, 0.5f}, {0, 0}, {300, 100})->GetComponent<Button>();
  // Only the addresses matter: they are the keys by which listeners are later removed.
  int ownerX = 0, ownerY = 0;  // stand-ins for two components adding listeners
  std::string calls;
  button->onClick.AddSceneCall([&] { calls += "S"; }, "Scene/Dialog.Open()");
  button->onClick.AddListener([&] { calls += "1"; }, &ownerX);
  button->onClick.AddListener([&] { calls += "2"; }, &ownerY);
  button->onClick.AddListener([&] { calls += "3"; }, &ownerX);

  Tap({640, 360});
  EXPECT_EQ(calls, "S123");

  // Takes out both "1" and "3", which were added on either side of "2", and leaves the scene call,
  // which belongs to no owner here.
  button->onClick.RemoveListenersOf(&ownerX);
  calls.clear();
  Tap({640, 360});
  EXPECT_EQ(calls, "S2");
  EXPECT_EQ(button->onClick.SceneCallCount(), 1u);
}

TEST_F(UITest, FillAmountIsHeldToZeroToOne) {
  Image* image = MakeImage("Bar", MakeCanvas(), {0.5f, 0.5f}, {0, 0}, {100, 10})->GetComponent<Image>();
  // NaN needs a case of its own: it compares false with everything, so an ordinary clamp would let
  // it through. It has to end up as 0.
  const std::pair<float, float> cases[] = {{0.75f, 0.75f}, {1.2f, 1.0f},
                                           {-5.0f, 0.0f},  {0.0f, 0.0f},
                                           {1.0f, 1.0f},   {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (auto [set, expected] : cases) {
    image->SetFillAmount(set);
    EXPECT_FLOAT_EQ(image->FillAmount(), expected) << "set " << set;
  }
}

TEST_F(UITest, AnchoredLayoutHoldsAtBothPhoneShapes) {
  GameObject* canvas = MakeCanvas();
  canvas->GetComponent<Canvas>()->matchWidthOrHeight = 1;  // follow the height
  // Anchor and pivot are both the top right corner, so the position is the gap from that corner of
  // the screen, 20 units each way.
  RectTransform* corner = MakeImage("Pause", canvas, {1, 1}, {-20, -20}, {100, 100})->GetComponent<RectTransform>();
  GameObject* panel = MakeImage("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {400, 200});
  // Replaces the 400x200 size with margins from the canvas edges, 100 at the sides and 50 above
  // and below.
  panel->GetComponent<RectTransform>()->SetStretched(100, 50, 100, 50);

  struct Shape {
    int w, h;
  };
  for (Shape s : {Shape{1920, 1080}, Shape{2340, 1080}, Shape{1280, 720}}) {
    Screen::SetSize(s.w, s.h);
    // Matching the height makes the scale depend on it alone: 2340x1080 keeps scale 1 and just
    // gets wider, while 1280x720 gives 2/3, so the 100-unit corner image is about 66.7 pixels
    // wide.
    float scale = s.h / 1080.0f;
    Rect r = corner->ScreenRect();
    EXPECT_NEAR(r.XMax(), s.w - 20 * scale, 1e-3) << s.w;
    EXPECT_NEAR(r.YMax(), s.h - 20 * scale, 1e-3) << s.w;
    EXPECT_NEAR(r.width, 100 * scale, 1e-3) << s.w;
    Rect p = UIScreenRect(*panel);
    EXPECT_NEAR(p.x, 100 * scale, 1e-3) << s.w;
    EXPECT_NEAR(p.XMax(), s.w - 100 * scale, 1e-3) << s.w;
    EXPECT_NEAR(p.y, 50 * scale, 1e-3) << s.w;
  }

  // A scale tween shrinks a panel about its pivot, children included.
  Screen::SetSize(1920, 1080);
  GameObject* dialog = MakeImage("Dialog", canvas, {0.5f, 0.5f}, {0, 0}, {800, 400});
  GameObject* ok = MakeImage("Ok", dialog, {1, 0}, {0, 0}, {100, 100});
  dialog->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  // Half of 800x400 about the centre (960, 540): the left edge is 960 - 200 = 760 and the bottom
  // 540 - 100 = 440.
  EXPECT_EQ(UIScreenRect(*dialog), (Rect{760, 440, 400, 200}));
  // Ok sits in the dialog's bottom right corner, now at (1160, 440), and is halved as well, so it
  // starts at 1160 - 50 = 1110.
  EXPECT_EQ(UIScreenRect(*ok), (Rect{1110, 440, 50, 50}));
}

TEST_F(UITest, DrawListFollowsHierarchyAndCarriesGroupAlphaAndTint) {
  GameObject* canvas = MakeCanvas();
  GameObject* group = ActiveScene().CreateObject("Group", &canvas->GetTransform());
  auto* g = group->AddComponent<CanvasGroup>();
  g->alpha = 0.5f;
  GameObject* button = MakeButton("Play", group, {0.5f, 0.5f}, {0, 0}, {100, 100});
  GameObject* label = ActiveScene().CreateObject("Label", &button->GetTransform());
  label->AddComponent<Text>()->text = "PLAY";
  MakeImage("Overlay", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10});
  button->GetComponent<Button>()->interactable = false;

  // No frame runs after the changes above, so the list must reflect them at once. Canvas and Group
  // have no graphic and add no item; a parent comes before its child, and Overlay, the later
  // sibling, comes last.
  std::vector<UIDrawItem> items = BuildUIDrawList();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].graphic->GetGameObject().Name(), "Play");
  EXPECT_EQ(items[1].graphic->GetGameObject().Name(), "Label");
  EXPECT_EQ(items[2].graphic->GetGameObject().Name(), "Overlay");
  Color disabled = button->GetComponent<Button>()->colors.disabledColor;
  // Tint and group alpha multiply. The tint is read from the button, so the check holds whatever
  // the default disabled colour is.
  EXPECT_NEAR(items[0].color.a, disabled.a * 0.5f, 1e-5);
  EXPECT_NEAR(items[1].color.a, 0.5f, 1e-5);  // the label is not the button's target: no tint
}

}  // namespace
}  // namespace airtime::testing
