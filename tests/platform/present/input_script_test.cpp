/*
 * Parses small text scripts of timed input and plays them into a running engine. Parsing checks
 * the grammar and the order of times and yields a list of actions; attaching hands that list, or a
 * script file, to the engine, which carries out each action as its time comes. Objects are looked
 * up only at that moment, so a wrong name passes the parser and shows up in the log. Messages from
 * both stages start with the script's name and line.
 */
#include "platform/present/headless/input_script.h"

#include <string>

#include "platform/present/input/input.h"
#include "tests/platform/present/present_fixture.h"

namespace airtime::testing {
namespace {

using InputScriptTest = PresentTest;

TEST_F(InputScriptTest, ScriptClicksAButtonByPathAndByNameThenQuits) {
  GameObject* canvas = MakeCanvas();
  // Nested under the canvas, so the full path Canvas/Menu/PlayButton is needed to name it by path.
  GameObject* menu = ActiveScene().CreateObject("Menu", &canvas->GetTransform());
  GameObject* play = MakeButton("PlayButton", menu, {0.8f, 0.2f}, {0, 0}, {200, 80});
  GameObject* other = MakeButton("Settings", canvas, {0.2f, 0.2f}, {0, 0}, {200, 80});
  int plays = 0, settings = 0;
  play->GetComponent<Button>()->onClick.AddListener([&] { ++plays; });
  other->GetComponent<Button>()->onClick.AddListener([&] { ++settings; });

  std::string file = dataDir.File("input.txt");
  WriteFile(file,
            "# drive the menu\n"
            "at 0.1 click Canvas/Menu/PlayButton\n"
            "at 0.5 click Settings   # by name\n"
            "at 0.5 key down Space\n"
            "at 0.6 vehicle throttle 1.5\n"
            "at 1 quit\n");
  ASSERT_TRUE(AttachInputScript(*engine, file, false));

  engine->RunFor(0.3);
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(settings, 0);
  // Now at 0.55 s: both actions timed at 0.5 have run, and the one at 0.6 has not.
  engine->RunFor(0.25);
  EXPECT_EQ(settings, 1);
  EXPECT_TRUE(Input::GetKey(Key::Space));
  // At 0.65 s the vehicle action has run, and its throttle of 1.5 has been limited to 1.
  engine->RunFor(0.1);
  EXPECT_TRUE(Input::Vehicle().scripted);
  EXPECT_FLOAT_EQ(Input::Vehicle().throttle, 1.0f);
  EXPECT_FALSE(engine->QuitRequested());
  engine->RunFor(1);
  EXPECT_TRUE(engine->QuitRequested());
  // The first click was not repeated in the frames that followed.
  EXPECT_EQ(plays, 1);
}

TEST_F(InputScriptTest, ClickOnACoveredOrMissingObjectIsReported) {
  GameObject* canvas = MakeCanvas();
  // The image is made after the button, has the same centre and is larger, so it takes the click.
  // The button exists but is not reached, which is a warning; a name that matches nothing is an
  // error.
  MakeButton("Under", canvas, {0.5f, 0.5f}, {0, 0}, {100, 100});
  MakeImage("Cover", canvas, {0.5f, 0.5f}, {0, 0}, {300, 300});
  InputScript script;
  std::string error;
  // "menu.txt" is only the label for messages; no such file is read.
  ASSERT_TRUE(ParseInputScript("at 0 click Under\nat 0 click Nowhere\n", "menu.txt", script, error)) << error;
  ASSERT_TRUE(AttachInputScript(*engine, script, false));
  engine->RunFrames(3);
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "menu.txt:1: the click on 'Under' lands on no button"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "menu.txt:2: no object 'Nowhere' to click"));
}

TEST_F(InputScriptTest, BadLinesNameTheLineAndTheFault) {
  const std::pair<const char*, const char*> cases[] = {
      {"click Play", "s.txt:1: a line starts with 'at SECONDS'"},
      {"at soon click Play", "s.txt:1: bad time 'soon'"},
      {"at 2 quit\nat 1 quit", "s.txt:2: time 1 is before the previous action's"},
      {"at 1 key down Spaec", "s.txt:1: unknown key 'Spaec'"},
      {"at 1 key press Space", "s.txt:1: expected 'key down NAME' or 'key up NAME'"},
      {"at 1 touch down 10", "s.txt:1: expected x y [finger]"},
      {"at 1 touch swipe 1 2", "s.txt:1: unknown touch action 'swipe'"},
      {"at 1 vehicle boost 1", "s.txt:1: expected 'vehicle throttle|steer|brake VALUE'"},
      {"at 1 click", "s.txt:1: click needs an object path or name"},
      {"\n# only a comment\nat 1 jump", "s.txt:3: unknown action 'jump'"},
  };
  for (auto [text, message] : cases) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(ParseInputScript(text, "s.txt", script, error)) << text;
    EXPECT_EQ(error, message) << text;
  }
  InputScript script;
  std::string error;
  // The third number of a touch is its finger. A click's target is the rest of the line, so a name
  // may contain spaces.
  ASSERT_TRUE(ParseInputScript("at 1 touch down 10 20 2\nat 1.5 click Canvas/Play Button\n", "s.txt", script, error));
  ASSERT_EQ(script.actions.size(), 2u);
  EXPECT_EQ(script.actions[0].fingerId, 2);
  EXPECT_EQ(script.actions[1].target, "Canvas/Play Button");
  EXPECT_FALSE(LoadInputScript(dataDir.File("missing.txt"), script, error));
}

}  // namespace
}  // namespace airtime::testing
