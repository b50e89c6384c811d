/*
 * Drives the tutorial's messages and the spoken countdown through a headless engine and checks
 * when they show, sound and count an objective. One base fixture puts a counting level controller
 * in the scene and resets the shared game state around a test; two fixtures on top of it build a
 * tutorial canvas and a countdown. Timed checks look shortly before and shortly after a due
 * moment, and freezing the time scale shows that the waits follow game time. The last test loads
 * both components from a scene file, so field references, a button binding and a named operation
 * are covered too.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gameplay/count_down.h"
#include "gameplay/game_tutorial.h"
#include "gameplay/register_gameplay_components.h"
#include "platform/present/audio/audio_source.h"
#include "platform/present/audio/register_audio_components.h"
#include "platform/present/headless/headless_present.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/register_ui_components.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/json_scene_source.h"
#include "state/game_manager.h"
#include "state/level_controller.h"
#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

// Stands in for the level controller: counts the outcome checks that reach it.
class ObjectiveCounter final : public Component, public LevelController {
 public:
  int checks = 0;
  void OnLevelCheck(int32_t) override { ++checks; }
  void SwitchPlayer(int32_t, bool) override {}
  void SetTimerPaused(bool) override {}
  bool TimerPaused() const override { return false; }
  void SetReviveButtonInteractable(bool) override {}
};

// GameManager and the time scale outlive a test, so both ends of the fixture put them back. The
// controller object, with its tag and its counter, is in place before a derived fixture builds the
// component under test, because outcome checks have to find a receiver.
class LevelMessagesTest : public EngineTest {
 protected:
  LevelMessagesTest() {
    GameManager::ResetForTests();
    present = InstallHeadlessPresent(*engine);
    GameObject* holder = NewObject("GameController");
    holder->SetTag("GameController");
    counter = holder->AddComponent<ObjectiveCounter>();
  }
  ~LevelMessagesTest() override {
    // A test that stops on a failed ASSERT while the game is frozen would otherwise hand a time
    // scale of 0 to the next one, whose game-time waits would then not run out.
    Time::SetTimeScale(1);
    GameManager::ResetForTests();
  }

  void Run(double seconds) { engine->RunFor(seconds); }

  HeadlessPresent present;
  // Belongs to the scene object that holds it; the fixture only borrows the pointer, so it must
  // not be used once that scene is gone.
  ObjectiveCounter* counter = nullptr;
};

class TutorialTest : public LevelMessagesTest {
 protected:
  // Builds a canvas whose panel and messages all start hidden, so whatever is visible afterwards
  // was shown by the component. The references must be filled in before the single frame at the
  // end, as that frame lets the tutorial start and bring up message 1. With 0 messages the list
  // stays empty, which is the error case.
  GameTutorial* Tutorial(int messages) {
    GameObject* canvas = NewObject("Canvas");
    panel = ActiveScene().CreateObject("MsgPanel", &canvas->GetTransform());
    panel->SetActive(false);
    tutorial = canvas->AddComponent<GameTutorial>();
    tutorial->MsgPanel = panel;
    for (int i = 1; i <= messages; ++i) {
      GameObject* message = ActiveScene().CreateObject("Msg" + std::to_string(i), &canvas->GetTransform());
      message->SetActive(false);
      tutorial->Instruction.push_back(message);
    }
    engine->RunFrame();
    return tutorial;
  }
  // Message numbers start at 1 and the list at 0, so Showing(2) reads Instruction[1]. There is no
  // range check: the number must lie between 1 and the count given to Tutorial.
  bool Showing(int number) const { return tutorial->Instruction[number - 1]->ActiveSelf(); }
  int ShownCount() const {
    int shown = 0;
    for (const auto& m : tutorial->Instruction) shown += m->ActiveSelf() ? 1 : 0;
    return shown;
  }

  GameObject* panel = nullptr;
  GameTutorial* tutorial = nullptr;
};

TEST_F(TutorialTest, MessagesFollowEachOtherThreeSecondsAfterEachAcknowledgement) {
  Tutorial(3);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(Showing(1));
  EXPECT_TRUE(tutorial->nextMsg);
  EXPECT_EQ(tutorial->x, 1);

  // Message 1 is up, so number 2 must be turned down without hiding anything.
  tutorial->ShowInstruction(2);  // not the message on screen
  EXPECT_TRUE(Showing(1));
  EXPECT_EQ(tutorial->x, 1);

  for (int number = 1; number <= 3; ++number) {
    tutorial->ShowInstruction(number);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(ShownCount(), 0);
    EXPECT_FALSE(tutorial->nextMsg);
    EXPECT_EQ(tutorial->x, number + 1);
    // During the pause every acknowledgement is ignored, the same one again included.
    tutorial->ShowInstruction(number);
    // In the last round this passes 4 with only three messages, so a number past the end must be
    // ignored during the pause as well.
    tutorial->ShowInstruction(number + 1);
    EXPECT_EQ(tutorial->x, number + 1);
    // The two runs bracket the three-second pause: nothing may have happened at 2.95 s, and the
    // next step must have happened by 3.05 s. Comparing at exactly 3 s would depend on how the
    // frame steps add up.
    Run(2.95);
    EXPECT_EQ(ShownCount(), 0);
    EXPECT_EQ(counter->checks, 0);
    Run(0.1);
    if (number < 3) {
      EXPECT_TRUE(panel->ActiveSelf());
      EXPECT_TRUE(Showing(number + 1));
      EXPECT_TRUE(tutorial->nextMsg);
    }
  }
  EXPECT_EQ(counter->checks, 1) << "the last acknowledgement counts one objective";
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(ShownCount(), 0);
  // Longer than another full pause, so a second report of the same objective would show up here.
  Run(5);
  EXPECT_EQ(counter->checks, 1);
}

TEST_F(TutorialTest, OneMessageCountsItsObjectiveThreeSecondsAfterIt) {
  // Starting from 2 lets the test see a decrease by exactly one, to 1, next to the single check
  // that reaches the controller.
  GameManager::Instance().Objectives = 2;
  Tutorial(1);
  tutorial->ShowInstruction(1);
  Run(2.95);
  EXPECT_EQ(counter->checks, 0);
  Run(0.1);
  EXPECT_EQ(counter->checks, 1);
  EXPECT_EQ(GameManager::Instance().Objectives, 1);
}

TEST_F(TutorialTest, AcknowledgingSetsTheTimeScaleBackToOneAndThePauseWaitsInGameTime) {
  Tutorial(2);
  Time::SetTimeScale(0);  // the scene froze the game while the message is read
  Run(1);
  tutorial->ShowInstruction(3);
  EXPECT_EQ(Time::TimeScale(), 0) << "an ignored acknowledgement changes nothing";
  tutorial->ShowInstruction(1);
  EXPECT_EQ(Time::TimeScale(), 1);
  // The pause is used up in pieces: 1 s here, nothing during the 5 frozen seconds, then 1.95 s
  // makes 2.95 s of game time, and the last 0.1 s carries it past 3 s.
  Run(1);
  Time::SetTimeScale(0);
  Run(5);
  EXPECT_FALSE(Showing(2)) << "the pause stands still with the game";
  Time::SetTimeScale(1);
  Run(1.95);
  EXPECT_FALSE(Showing(2));
  Run(0.1);
  EXPECT_TRUE(Showing(2));
}

TEST_F(TutorialTest, ATutorialWithoutMessagesReportsItselfAndDoesNothing) {
  Tutorial(0);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "GameTutorial on 'Canvas': message number 1 is outside Instruction"));
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(tutorial->nextMsg);
  EXPECT_EQ(tutorial->x, 0);
  // Neither number may start a pause, since no message is up to acknowledge. The 4 s that follow
  // outlast the pause, so a wrongly accepted call would have counted an objective by then.
  tutorial->ShowInstruction(0);
  tutorial->ShowInstruction(1);
  Run(4);
  EXPECT_EQ(counter->checks, 0);
}

class CountDownTest : public LevelMessagesTest {
 protected:
  // Makes silent clips named after their index, so the journal tells which one played: Count(4)
  // gives count0 to count3. Beep and count get separate sources, and the caller must run frames
  // afterwards for the countdown to begin.
  CountDown* Count(int clips) {
    GameObject* holder = NewObject("Countdown");
    auto* count = holder->AddComponent<CountDown>();
    count->signal_beep = AudioClip::Silent("beep", 0.3f);
    for (int i = 0; i < clips; ++i) count->counting_go.push_back(AudioClip::Silent("count" + std::to_string(i), 0.8f));
    count->counting_source = Source(holder, "CountSource");
    count->signal_beep_source = Source(holder, "BeepSource");
    return count;
  }
  AudioSource* Source(GameObject* parent, const std::string& name) {
    auto* source = ActiveScene().CreateObject(name, &parent->GetTransform())->AddComponent<AudioSource>();
    // Keeps the sources quiet until the countdown uses them, so the journal holds no starts of
    // their own.
    source->playOnAwake = false;
    return source;
  }
  // Runs frames for `seconds` of real time and notes when each sound started, in game time.
  void Listen(double seconds) {
    // The end is set in real time because game time stands still at time scale 0 and the loop
    // would not finish. The small tolerance stops rounding in the summed frame steps from adding
    // an extra frame.
    const double end = Time::RealTime() + seconds;
    while (Time::RealTime() < end - 1e-9) {
      engine->RunFrame();
      const auto& journal = present.mixer->Journal();
      // The index carries on from the previous call, so a journal entry is noted once even when a
      // test listens several times.
      for (; seen < journal.size(); ++seen)
        if (journal[seen].action == HeadlessMixer::Action::Started)
          starts.emplace_back(Time::GameTime(), journal[seen].clip);
    }
  }
  // The clips started within one frame of `at`.
  std::vector<std::string> StartedAt(double at) const {
    std::vector<std::string> clips;
    // Starts are noted after the frame has run, so a sound due at 2.1 s may carry a time up to
    // about 2.117 s. Clips come back in the order they started, which makes the beep-then-count
    // order part of the comparison.
    for (const auto& [time, clip] : starts)
      if (time > at - 1e-6 && time < at + 1.0 / 60 + 1e-6) clips.push_back(clip);
    return clips;
  }

  size_t seen = 0;
  std::vector<std::pair<double, std::string>> starts;
};

TEST_F(CountDownTest, FourBeepsWithTheirCountsAtOneTwoPointOneThreePointTwoAndFourPointThreeSeconds) {
  CountDown* count = Count(4);
  Listen(8);
  ASSERT_EQ(starts.size(), 8u);
  // The steps are 1.1 s apart and the clips run from the last index down to the first. Together
  // with the total of eight starts, this leaves no room for a stray sound elsewhere.
  const std::pair<double, const char*> schedule[] = {
      {1.0, "count3"}, {2.1, "count2"}, {3.2, "count1"}, {4.3, "count0"}};
  for (auto [at, clip] : schedule)
    EXPECT_EQ(StartedAt(at), (std::vector<std::string>{"beep", clip})) << "at " << at << " s";
  EXPECT_EQ(count->c, -1);
  EXPECT_FALSE(count->IsInvoking("start_count")) << "the call at 5.4 s ended the chain";
}

TEST_F(CountDownTest, TheCountWaitsWhileTheGameIsFrozen) {
  Count(4);
  // By 1.5 s only the pair due at 1.0 s has played. After the freeze, 6 more seconds bring game
  // time to about 7.5 s, well past the last pair at 4.3 s.
  Listen(1.5);
  EXPECT_EQ(starts.size(), 2u);
  Time::SetTimeScale(0);
  Listen(3);
  EXPECT_EQ(starts.size(), 2u);
  Time::SetTimeScale(1);
  Listen(6);
  ASSERT_EQ(starts.size(), 8u);
  EXPECT_EQ(StartedAt(2.1), (std::vector<std::string>{"beep", "count2"})) << "game time stood still meanwhile";
}

TEST_F(CountDownTest, FewerThanFourClipsReportsItselfAndPlaysNothing) {
  CountDown* count = Count(3);
  Listen(7);
  EXPECT_TRUE(starts.empty());
  EXPECT_TRUE(log->Contains(LogLevel::Error, "CountDown on 'Countdown': counting_go holds 3 clips"));
  EXPECT_EQ(count->c, 3);
}

// The button passes 1, so pressing it acknowledges the first message. The countdown names one
// shared source for both sounds and lists no clips, so its references can be checked while it
// reports the empty list.
constexpr const char* kTutorialScene = R"({
  "objects": [
    {"name": "Canvas", "components": [{"type": "GameTutorial", "fields": {
       "Instruction": ["Canvas/Msg1", "Canvas/Msg2"], "MsgPanel": "Canvas/Panel"}}],
     "children": [{"name": "Panel", "active": false}, {"name": "Msg1", "active": false}, {"name": "Msg2", "active": false},
                  {"name": "GotIt", "components": [{"type": "Button", "fields": {"onClick": [
                     {"target": "Canvas", "component": "GameTutorial", "operation": "ShowInstruction", "arg": 1}]}}]}]},
    {"name": "Count", "components": [{"type": "CountDown", "fields": {"counting_source": "Count/Voice",
       "signal_beep_source": "Count/Voice", "c": 2}}],
     "children": [{"name": "Voice", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]}]}
  ]
})";

TEST_F(LevelMessagesTest, TutorialAndCountDownComeFromASceneFile) {
  ComponentRegistry registry;
  RegisterUIComponents(registry);
  RegisterAudioComponents(registry);
  RegisterGameplayComponents(registry);
  TempDir sceneDir;
  auto source = std::make_shared<JsonSceneSource>(registry, sceneDir.Path().string());
  engine->Scenes().SetSource(source);
  // The file has to exist before the load, and its path comes from the source, so the source is
  // created first. The component types are registered earlier still, since the loader builds
  // components by their type names.
  WriteFile(source->PathOf("Level"), kTutorialScene);
  engine->Scenes().SetBuildList({"Level"});
  LoadNow("Level");
  engine->RunFrame();

  Scene& scene = ActiveScene();
  auto* tutorial = scene.FindByPath("Canvas")->GetComponent<GameTutorial>();
  ASSERT_EQ(tutorial->Instruction.size(), 2u);
  EXPECT_TRUE(scene.FindByPath("Canvas/Panel")->ActiveSelf());
  EXPECT_TRUE(scene.FindByPath("Canvas/Msg1")->ActiveSelf());
  ASSERT_TRUE(scene.FindByPath("Canvas/GotIt")->GetComponent<Button>()->Press());
  EXPECT_FALSE(scene.FindByPath("Canvas/Msg1")->ActiveSelf()) << "the button acknowledged message 1";
  EXPECT_EQ(tutorial->x, 2);

  auto* count = scene.FindByPath("Count")->GetComponent<CountDown>();
  EXPECT_EQ(count->c, 2);
  EXPECT_EQ(count->counting_source.Get(), scene.FindByPath("Count/Voice")->GetComponent<AudioSource>());
  EXPECT_TRUE(log->Contains(LogLevel::Error, "CountDown on 'Count': counting_go holds 0 clips"));
  // start_count as a scene binding calls it: with no clips the count stops at once and says why.
  const ComponentType* type = registry.Find("CountDown");
  // Both lookups are checked before the call below dereferences them; the && keeps a null type
  // from being asked for its operation.
  ASSERT_TRUE(type && type->config.FindOperation("start_count"));
  type->config.FindOperation("start_count")->call(type->self(*count), {});
  EXPECT_TRUE(log->Contains(LogLevel::Error, "CountDown on 'Count': count clip 2 is outside counting_go"));
  EXPECT_EQ(count->c, 2) << "no clip played, so the count did not move";
}

}  // namespace
}  // namespace airtime::testing
