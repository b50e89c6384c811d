// Keyboard and controller navigation of the UI: the focus moves between the buttons a pointer could
// press, Return or A presses the focused one, B and Start act as the back key, in-play buttons and
// covered ones are passed over, and a driven level keeps its arrows for the car.

#include "platform/present/ui/ui_focus.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/present/ui/ui_event_system.h"
#include "tests/platform/present/present_fixture.h"

namespace airtime::testing {
namespace {

// A menu: Play and Quit in a column, Settings right of Play, and an in-play Pause button.
class UIFocusTest : public PresentTest {
 protected:
  UIFocusTest() {
    GameObject* canvas = MakeCanvas();
    play = Button(canvas, "Play", {0, 100});
    quit = Button(canvas, "Quit", {0, -100});
    settings = Button(canvas, "Settings", {400, 100});
    pause = Button(canvas, "Pause", {0, 400});
    pause->navigable = false;
    engine->RunFrame();
  }
  airtime::Button* Button(GameObject* canvas, const std::string& name, Vector2 position) {
    airtime::Button* b = MakeButton(name, canvas, {0.5f, 0.5f}, position, {300, 120})->GetComponent<airtime::Button>();
    b->onClick.AddListener([this, name] { clicked += name + " "; }, this);
    return b;
  }
  void Key(Key key) {
    In().FeedKey(key, true);
    In().FeedKey(key, false);
    engine->RunFrames(2);
  }
  void PadButton(ControllerButton button) {
    In().FeedControllerButton(0, button, true);
    In().FeedControllerButton(0, button, false);
    engine->RunFrames(2);
  }
  airtime::Button* Focused() { return present.ui->Focus().Focused(); }

  airtime::Button *play = nullptr, *quit = nullptr, *settings = nullptr, *pause = nullptr;
  std::string clicked;
};

TEST_F(UIFocusTest, ArrowsMoveTheFocusAndReturnPressesTheFocusedButton) {
  EXPECT_EQ(Focused(), nullptr) << "no focus until the keyboard is used";
  Key(Key::DownArrow);
  EXPECT_EQ(Focused(), play) << "the first press shows the top-left button, skipping the in-play Pause";
  Key(Key::RightArrow);
  EXPECT_EQ(Focused(), settings);
  Key(Key::RightArrow);
  EXPECT_EQ(Focused(), settings) << "nothing further right";
  Key(Key::LeftArrow);
  Key(Key::DownArrow);
  EXPECT_EQ(Focused(), quit);
  EXPECT_TRUE(ActiveScene().FindByPath("FocusFrame")->ActiveSelf()) << "the focus is drawn";
  Key(Key::Return);
  EXPECT_EQ(clicked, "Quit ");

  Tap({10, 10});  // a touch or click somewhere hides the focus
  EXPECT_EQ(Focused(), nullptr);
  EXPECT_FALSE(ActiveScene().FindByPath("FocusFrame")->ActiveSelf());
}

TEST_F(UIFocusTest, TheControllerNavigatesPressesAndGoesBack) {
  In().FeedControllerConnected(0, true);
  PadButton(ControllerButton::DPadDown);
  PadButton(ControllerButton::DPadDown);
  EXPECT_EQ(Focused(), quit);
  PadButton(ControllerButton::A);
  EXPECT_EQ(clicked, "Quit ");

  int backs = 0;
  for (ControllerButton b : {ControllerButton::B, ControllerButton::Start}) {
    In().FeedControllerButton(0, b, true);
    In().FeedControllerButton(0, b, false);
    for (int frame = 0; frame < 4; ++frame) {
      engine->RunFrame();
      if (In().GetKeyDown(kBackKey)) ++backs;
    }
  }
  EXPECT_EQ(backs, 2) << "B and Start each press the back key once";
}

TEST_F(UIFocusTest, CoveredNonInteractableAndHiddenButtonsAreSkipped) {
  GameObject* cover = MakeImage("Cover", &play->GetGameObject().GetTransform().Parent()->Owner(), {0.5f, 0.5f},
                                {0, 100}, {320, 140});  // over Play
  quit->interactable = false;
  engine->RunFrame();
  Key(Key::DownArrow);
  EXPECT_EQ(Focused(), settings);
  Key(Key::LeftArrow);
  EXPECT_EQ(Focused(), settings) << "Play is covered";
  cover->SetActive(false);
  settings->GetGameObject().SetActive(false);
  engine->RunFrame();
  Key(Key::Return);
  EXPECT_EQ(Focused(), play) << "the focus left the hidden button; Return first shows where it is";
  EXPECT_EQ(clicked, "");
}

TEST_F(UIFocusTest, WhileAVehicleIsDrivenTheArrowsAreTheCarsAndAModalKeepsTheFocusInside) {
  GameObject* car = NewObject("Car");
  car->SetTag("Player");
  engine->RunFrame();
  Key(Key::DownArrow);
  Key(Key::Return);
  EXPECT_EQ(Focused(), nullptr);
  EXPECT_EQ(clicked, "");

  // A modal screen in front (the settings): navigation works there, and only inside it.
  GameObject* modal = MakeImage("Modal", MakeCanvas("Front", 5), {0.5f, 0.5f}, {0, -350}, {900, 200});
  airtime::Button* ok = MakeButton("Ok", modal, {0.5f, 0.5f}, {0, 0}, {200, 100})->GetComponent<airtime::Button>();
  UIFocus::SetModal(modal);
  engine->RunFrame();
  Key(Key::UpArrow);
  EXPECT_EQ(Focused(), ok);
  Key(Key::UpArrow);
  EXPECT_EQ(Focused(), ok) << "the buttons behind the modal are out of reach";
  UIFocus::SetModal(nullptr);
}

}  // namespace
}  // namespace airtime::testing
