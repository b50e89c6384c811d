/*
 * Tests the rating dialog: opening, choosing stars, the two sub-panels and what is stored. The
 * fixture builds the dialog in code and runs the frame in which it hides itself; a test then calls
 * Open, chooses by tap or by a direct OnclickStars call, and lets game time pass while the stars
 * fill. A stored rating blocks later openings, so tests that reopen the dialog close it through
 * ThankYou, which stores nothing.
 */
#include "engagement/rate_us.h"

#include <gtest/gtest.h>

#include "platform/present/ui/ui_raycast.h"
#include "tests/engagement/engagement_fixture.h"

namespace airtime::testing {
namespace {

constexpr int kStars = 5;

// Canvas / Dialog (RateUs) / Content / Panel / Star1..Star5, RateUs, ThankYou.
class RateUsTest : public EngagementTest {
 protected:
  RateUsTest() {
    AddScene("MainMenu", [](Scene&) {});
    LoadNow("MainMenu");
    GameObject* canvas = MakeCanvas();
    GameObject* dialogObject = MakeImage("Dialog", canvas, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    // The containers take no raycasts, so whether a tap lands depends on the star's own
    // raycastTarget.
    dialogObject->GetComponent<Image>()->raycastTarget = false;
    dialog = dialogObject->AddComponent<RateUs>();
    GameObject* content = MakeImage("Content", dialogObject, {0.5f, 0.5f}, {0, 0}, {800, 500});
    content->GetComponent<Image>()->raycastTarget = false;
    // Content has to be the dialog's first child: the opening test looks it up as child 0 and
    // expects it to have been activated.
    content->SetActive(false);
    GameObject* panel = MakeImage("Panel", content, {0.5f, 0.5f}, {0, 0}, {800, 500});
    panel->GetComponent<Image>()->raycastTarget = false;
    dialog->TweenPanel = panel;
    // The stars sit at x = -300, -150, 0, 150 and 300 and are 100 wide, so a tap at one centre
    // cannot touch its neighbour. They are pushed in order, which keeps star i at index i - 1.
    for (int i = 1; i <= kStars; ++i) {
      GameObject* star =
          MakeButton("Star" + std::to_string(i), panel, {0.5f, 0.5f}, {-300.0f + 150 * (i - 1), 0}, {100, 100});
      star->GetComponent<Button>()->onClick.AddListener([this, i] { dialog->OnclickStars(i); }, dialog);
      dialog->Stars.push_back(star->GetComponent<Image>());
    }
    dialog->_RateUs = MakeImage("RateUs", panel, {0.5f, 0.5f}, {0, -200}, {300, 80});
    dialog->_ThankYou = MakeImage("ThankYou", panel, {0.5f, 0.5f}, {0, -200}, {300, 80});
    engine->RunFrame();  // Start: the dialog hides itself
  }

  Image& Star(int position) { return *dialog->Stars[static_cast<size_t>(position - 1)].Get(); }
  int FullStars() {
    int full = 0;
    // The exact comparison leaves out a star that is still filling.
    for (int i = 1; i <= kStars; ++i) full += Star(i).FillAmount() == 1.0f;
    return full;
  }
  Vector2 StarCentre(int position) {
    return Star(position).GetGameObject().GetComponent<RectTransform>()->ScreenRect().Center();
  }
  void TapStar(int position) { Tap(StarCentre(position)); }
  // Both conditions are needed, so showing both sub-panels at once fails this check and the next
  // one.
  bool StoreRequestShown() { return dialog->_RateUs->ActiveSelf() && !dialog->_ThankYou->ActiveSelf(); }
  bool ThankYouShown() { return dialog->_ThankYou->ActiveSelf() && !dialog->_RateUs->ActiveSelf(); }
  float PanelScale() { return dialog->TweenPanel->GetTransform().LocalScale().x; }
  void Open() {
    dialog->ShowRateUs(true);
    RunGameSeconds(0.5);
  }

  RateUs* dialog = nullptr;
};

TEST_F(RateUsTest, StartsHiddenAsTheInstanceAndPopsInWithABounce) {
  EXPECT_FALSE(dialog->GetGameObject().ActiveSelf());
  EXPECT_EQ(RateUs::Instance.Get(), dialog);

  dialog->ShowRateUs(true);
  EXPECT_TRUE(dialog->GetGameObject().ActiveSelf());
  EXPECT_TRUE(dialog->GetTransform().GetChild(0)->Owner().ActiveSelf());
  // The pop takes 0.25 s. Standard out-bounce gives about 0.30 after 0.05 s and about 0.75 after
  // 0.14 s, where linear would be at 0.56, so the limits 0.5 and 0.65 tell the two curves apart.
  RunGameSeconds(0.05);
  EXPECT_LT(PanelScale(), 0.5f);
  RunGameSeconds(0.09);  // about half way through the 0.25 s pop: out-bounce is well ahead of linear
  EXPECT_GT(PanelScale(), 0.65f);
  RunGameSeconds(0.2);
  EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
}

TEST_F(RateUsTest, TheChoiceShowsItsSubPanelAtOnceAndTheStarsFillOneAfterAnother) {
  struct Case {
    int stars;
    bool storeRequest;
  } cases[] = {{1, false}, {2, false}, {3, false}, {4, true}, {5, true}};
  for (const Case& c : cases) {
    Open();
    dialog->OnclickStars(c.stars);
    EXPECT_EQ(StoreRequestShown(), c.storeRequest) << c.stars;
    EXPECT_EQ(ThankYouShown(), !c.storeRequest) << c.stars;
    // Each star takes 0.1 s. For a choice of 4 this looks at 0.35 s, with three stars full and the
    // fourth half way, and the next check at 0.45 s finds all four.
    RunGameSeconds(0.1 * c.stars - 0.05);
    EXPECT_EQ(FullStars(), c.stars - 1) << c.stars << " stars: the last is still filling";
    RunGameSeconds(0.1);
    EXPECT_EQ(FullStars(), c.stars) << c.stars;
    RunGameSeconds(0.3);
    EXPECT_EQ(FullStars(), c.stars) << c.stars << ": no star beyond the choice fills";
    // Closes without storing a rating; a stored one would keep the next case from opening the
    // dialog.
    dialog->ThankYou();
  }
}

TEST_F(RateUsTest, StarsBeyondTheChoiceTakeNoClicksAndALowerChoiceRefills) {
  Open();
  TapStar(3);
  RunGameSeconds(0.5);
  ASSERT_EQ(FullStars(), 3);
  for (int position : {4, 5}) {
    EXPECT_FALSE(Star(position).raycastTarget);
    EXPECT_EQ(UIButtonAt(StarCentre(position)), nullptr);
    TapStar(position);
    RunGameSeconds(0.6);
    EXPECT_EQ(FullStars(), 3) << "star " << position;
    EXPECT_TRUE(ThankYouShown());
  }
  TapStar(2);
  // Read before a star has had its 0.1 s to fill, so 0 means that the three stars of the earlier
  // choice were emptied.
  EXPECT_EQ(FullStars(), 0) << "a new choice empties every star first";
  RunGameSeconds(0.5);
  EXPECT_EQ(FullStars(), 2);
  EXPECT_TRUE(Star(2).raycastTarget);
  EXPECT_FALSE(Star(3).raycastTarget);
}

TEST_F(RateUsTest, AChoiceMadeWhileStarsStillFillStartsAfresh) {
  Open();
  dialog->OnclickStars(5);
  // After 0.25 s two stars are full and the third is filling. If the old sequence went on after
  // the new choice, star 2 would not stay empty.
  RunGameSeconds(0.25);
  dialog->OnclickStars(1);
  RunGameSeconds(1);
  EXPECT_EQ(FullStars(), 1);
  EXPECT_EQ(Star(2).FillAmount(), 0.0f);
  EXPECT_TRUE(ThankYouShown());
}

TEST_F(RateUsTest, RatedIsStoredAndEveryLaterOpeningOrClosingOnlyLogsAlreadyRated) {
  Open();
  dialog->OnclickStars(5);
  // Called without an argument, it closes the dialog and stores the rating.
  dialog->ShowRateUs();
  EXPECT_FALSE(dialog->GetGameObject().ActiveSelf());
  EXPECT_EQ(Preferences::GetInt("RateUs"), 1);
  // Reads the preferences back from the data directory, so a value held only in memory would be
  // lost here.
  ASSERT_TRUE(Preferences::Reload());
  EXPECT_EQ(Preferences::GetInt("RateUs"), 1) << "written out at once";
  EXPECT_TRUE(log->Entries().empty());

  for (bool open : {true, false}) {
    log->Clear();
    bool wasActive = dialog->GetGameObject().ActiveSelf();
    dialog->ShowRateUs(open);
    EXPECT_EQ(dialog->GetGameObject().ActiveSelf(), wasActive);
    ASSERT_EQ(log->Entries().size(), 1u);
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Already Rated"));
  }
}

TEST_F(RateUsTest, ThankYouClosesWithoutStoringSoTheDialogOpensAgain) {
  Open();
  dialog->OnclickStars(2);
  dialog->ThankYou();
  EXPECT_FALSE(dialog->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Preferences::HasKey("RateUs"));
  RunGameSeconds(0.1);
  EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
  Open();
  EXPECT_TRUE(dialog->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
}

TEST_F(RateUsTest, StarNumbersOutsideTheStarsAreReportedAndNeverReachPastTheList) {
  Open();
  // A number above the range is reported and then treated as the highest star: 9 fills all five
  // and asks for the store rating.
  dialog->OnclickStars(9);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "star 9 clicked, but the stars run from 1 to 5"));
  RunGameSeconds(1);
  EXPECT_EQ(FullStars(), 5);
  EXPECT_TRUE(StoreRequestShown());

  log->Clear();
  for (int x : {0, -3}) {
    dialog->OnclickStars(x);
    RunGameSeconds(0.2);
    EXPECT_EQ(FullStars(), 5) << x << " changes nothing";
  }
  // One error for each of the two rejected numbers, 0 and -3.
  EXPECT_EQ(log->Entries().size(), 2u);

  // With no stars in the list these calls only have to return without reaching for an element, so
  // nothing is expected after them.
  dialog->Stars.clear();
  dialog->OnclickStars(1);
  dialog->FillStars(3);
  RunGameSeconds(0.2);
}

}  // namespace
}  // namespace airtime::testing
