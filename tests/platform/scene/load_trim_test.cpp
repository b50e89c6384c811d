// Loads that leave out the alternatives a scene's component would discard as it starts: only the
// chosen element's subtrees are built, references into the others read as empty, a choice changed
// while the file was being read is honoured, and checking the file still reads all of it.

#include <gtest/gtest.h>

#include "tests/platform/scene/scene_file_fixture.h"

namespace airtime::testing {
namespace {

constexpr const char* kPicker = R"(
    {"name": "Picker", "components": [{"type": "Chooser", "fields": {"Choices": [
      {"Root": "A", "Start": {"Point": "SpotA"}},
      {"Root": "B", "Start": {"Point": "SpotB"}},
      {"Root": "C", "Start": {"Point": "SpotC"}},
      {"Root": "A"}
    ]}}]})";

constexpr const char* kAlternatives = R"(
    {"name": "A", "active": false, "children": [{"name": "Inner", "components": [{"type": "Receiver"}]}]},
    {"name": "SpotA"},
    {"name": "B", "active": false, "children": [
      {"name": "Inner", "components": [{"type": "Receiver"}, {"type": "Mover", "fields": {"Speed": 3}}]}]},
    {"name": "SpotB"},
    {"name": "C", "active": false, "children": [{"name": "Inner", "components": [{"type": "Mover", "fields": {SPEED}}]}]},
    {"name": "SpotC"},
    {"name": "Watcher", "components": [{"type": "Everything", "fields": {
      "Target": "B/Inner", "OtherMover": "B/Inner", "Targets": ["A", "C/Inner"],
      "OnPress": [{"target": "B/Inner", "component": "Receiver", "operation": "Ping"}]}}]})";

// The chooser first (the parse itself can drop what follows it) or last (only the full read can).
std::string SceneText(bool pickerFirst, const std::string& cSpeed = "\"Speed\": 2") {
  std::string alternatives = kAlternatives;
  alternatives.replace(alternatives.find("SPEED"), 5, cSpeed);
  return std::string("{\"objects\": [") +
         (pickerFirst ? std::string(kPicker) + "," + alternatives : alternatives + "," + kPicker) + "\n]}";
}

class LoadTrimTest : public SceneFileTest {
 protected:
  LoadTrimTest() {
    registry.AddLoadTrim({"Chooser", "Choices", {"Root", "Start.Point"}, [this] { return keep; }});
    WriteScene("Start", R"({"objects": []})");
  }
  bool Has(const std::string& path) { return ActiveScene().FindByPath(path) != nullptr; }

  int keep = 0;
};

TEST_F(LoadTrimTest, OnlyTheChosenAlternativeIsBuiltAndReferencesIntoTheOthersReadEmpty) {
  struct Case {
    int keep;
    bool a, spotA, b, spotB, c, spotC;
  };
  const Case cases[] = {
      {0, true, true, false, false, false, false},  {1, false, false, true, true, false, false},
      {3, true, false, false, false, false, false},  // names A again but no spot: A stays, SpotA goes
      {4, true, true, true, true, true, true},       // no such choice: nothing is left out
      {-1, true, true, true, true, true, true},
  };
  for (bool pickerFirst : {true, false}) {
    WriteScene("Choices", SceneText(pickerFirst));
    for (const Case& c : cases) {
      SCOPED_TRACE("keep " + std::to_string(c.keep) + (pickerFirst ? ", chooser first" : ", chooser last"));
      keep = c.keep;
      ASSERT_TRUE(engine->Scenes().LoadSceneNow("Choices"));
      EXPECT_EQ(Has("A"), c.a);
      EXPECT_EQ(Has("A/Inner"), c.a);
      EXPECT_EQ(Has("SpotA"), c.spotA);
      EXPECT_EQ(Has("B"), c.b);
      EXPECT_EQ(Has("B/Inner"), c.b);
      EXPECT_EQ(Has("SpotB"), c.spotB);
      EXPECT_EQ(Has("C"), c.c);
      EXPECT_EQ(Has("SpotC"), c.spotC);
      EXPECT_TRUE(Has("Picker") && Has("Watcher"));

      Chooser* chooser = Find<Chooser>("Picker");
      ASSERT_NE(chooser, nullptr);
      ASSERT_EQ(chooser->Choices.size(), 4u);
      EXPECT_EQ(static_cast<bool>(chooser->Choices[1].Root), c.b);
      EXPECT_EQ(static_cast<bool>(chooser->Choices[0].Start.Point), c.spotA);
      Everything* watcher = Find<Everything>("Watcher");
      ASSERT_NE(watcher, nullptr);
      EXPECT_EQ(static_cast<bool>(watcher->Target), c.b);
      EXPECT_EQ(watcher->OtherMover ? watcher->OtherMover->Speed : 0.f, c.b ? 3.f : 0.f);
      ASSERT_EQ(watcher->Targets.size(), 2u);
      EXPECT_EQ(static_cast<bool>(watcher->Targets[0]), c.a);
      EXPECT_EQ(static_cast<bool>(watcher->Targets[1]), c.c);
      watcher->OnPress.Invoke();  // a call whose target was left out is skipped
      if (c.b) {
        EXPECT_EQ(Find<Receiver>("B/Inner")->calls, std::vector<std::string>{"Ping"});
      }
      EXPECT_FALSE(log->Contains(LogLevel::Error, ""));
    }
  }
}

TEST_F(LoadTrimTest, CheckingTheFileReadsTheAlternativesALoadLeavesOut) {
  WriteScene("Choices", SceneText(true, "\"Sped\": 2"));  // a fault inside C
  std::string checked = ValidateSceneFile(registry, source->PathOf("Choices"));
  EXPECT_NE(checked.find("Choices.json:13: object 'C/Inner', component 'Mover', field 'Sped'"), std::string::npos)
      << checked;

  keep = 1;  // C is left out, so the fault is never read
  EXPECT_TRUE(engine->Scenes().LoadSceneNow("Choices"));
  EXPECT_TRUE(Has("B"));

  keep = 2;  // C is wanted: the load fails with the same message, the fault's true line included
  LoadNow("Start");
  log->Clear();
  EXPECT_FALSE(engine->Scenes().LoadSceneNow("Choices"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, checked));
}

TEST_F(LoadTrimTest, AChoiceChangedWhileTheFileIsReadIsTheOneBuilt) {
  WriteScene("Choices", SceneText(true));
  LoadNow("Start");
  keep = 0;
  AsyncOperationPtr op = engine->Scenes().LoadSceneAsync("Choices");
  ASSERT_NE(op, nullptr);
  keep = 2;  // after the load was asked for, before the scene is switched
  for (int i = 0; i < 600 && !op->IsDone(); ++i) engine->RunFrame();
  ASSERT_TRUE(op->IsDone());
  EXPECT_EQ(engine->Scenes().ActiveName(), "Choices");
  EXPECT_FALSE(Has("A"));
  EXPECT_TRUE(Has("C/Inner"));
  EXPECT_TRUE(Has("SpotC"));
}

}  // namespace
}  // namespace airtime::testing
