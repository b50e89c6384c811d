// Scene files: every field kind read into components, objects and hierarchy, bindings, async loads.

#include "tests/platform/scene/scene_file_fixture.h"

namespace airtime::testing {
namespace {

// Three tests share this scene, so a change here has to be matched in their expectations. Root
// refers to Other and to its own grandchild, both of which come later in the text, so references
// can't be resolved while reading straight through. The empty records, null entries and empty
// strings are there on purpose, to test defaults and kept list positions.
constexpr const char* kEveryKind = R"({
  "objects": [
    {
      "name": "Root", "tag": "GameController", "layer": 5,
      "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
      "components": [
        {"type": "Everything", "fields": {
          "Speed": 4.5,
          "Count": -3, "Ratio": 0.75, "Flag": true, "Label": "hello",
          "NextMode": "Stunt", "Plain": 1,
          "Anchor": [0.5, 1], "Offset": [1, -2, 3.5],
          "Turn": [0, 90, 0], "TurnXyzw": {"x": 0, "y": 0, "z": 0, "w": 2},
          "Tint": [1, 0.5, 0, 0.25], "HexTint": "#ff800040",
          "Numbers": [1, 2, 3],
          "Stages": [
            {"Goals": [{"Title": "first", "Count": 2}, {}], "Start": [0, 1, 0]},
            {}
          ],
          "Single": {"Goals": [{"Title": "only"}]},
          "Target": "Root/Child/Grandchild",
          "Pivot": "Other",
          "OtherMover": "Root/Child",
          "Targets": ["Other", null, "Root"],
          "Icon": "icons/star.png",
          "Icons": ["a.png", "", null],
          "OnPress": [{"target": "Other", "component": "Receiver", "operation": "Stars", "arg": 3}]
        }}
      ],
      "children": [
        {"name": "Child", "active": false,
         "components": [{"type": "Mover", "enabled": false, "fields": {"Speed": 9}}],
         "children": [{"name": "Grandchild"}]}
      ]
    },
    {"name": "Other", "components": [{"type": "Receiver"}]}
  ]
})";

TEST_F(SceneFileTest, EveryFieldKindIsReadFromTheFile) {
  // WriteScene also adds the name to the build list, so it comes before the load.
  WriteScene("Kinds", kEveryKind);
  LoadNow("Kinds");
  auto* e = Find<Everything>("Root");
  ASSERT_NE(e, nullptr);
  EXPECT_FLOAT_EQ(e->Speed, 4.5f);
  EXPECT_EQ(e->Count, -3);
  EXPECT_FLOAT_EQ(e->Ratio, 0.75f);
  EXPECT_TRUE(e->Flag);
  EXPECT_EQ(e->Label, "hello");
  // One enum is written by name and the next one by number: "Stunt" gives Mode::Stunt, and 1 gives
  // Unnamed::B.
  EXPECT_EQ(e->NextMode, Mode::Stunt);
  EXPECT_EQ(e->Plain, Unnamed::B);
  EXPECT_EQ(e->Anchor, (Vector2{0.5f, 1}));
  EXPECT_EQ(e->Offset, (Vector3{1, -2, 3.5f}));
  // The file gives degrees while the field holds a rotation, so it is converted back and compared
  // with a tolerance.
  Vector3 turned = EulerAngles(e->Turn);
  EXPECT_NEAR(turned.y, 90, 1e-3);
  // The file's quaternion (0, 0, 0, 2) has length 2, so dividing by it gives w = 1.
  EXPECT_NEAR(e->TurnXyzw.w, 1, 1e-6);  // normalised
  EXPECT_EQ(e->Tint, (Color{1, 0.5f, 0, 0.25f}));
  // The hex digits are read in pairs with alpha last: ff is 255, 80 is 128, 00 is 0 and 40 is 64.
  EXPECT_EQ(e->HexTint, Color::FromBytes(255, 128, 0, 64));
  // The list in the file replaces the component's default of two nines and is not appended to it.
  EXPECT_EQ(e->Numbers, (std::vector<int32_t>{1, 2, 3}));
  ASSERT_EQ(e->Stages.size(), 2u);
  ASSERT_EQ(e->Stages[0].Goals.size(), 2u);
  EXPECT_EQ(e->Stages[0].Goals[0].Title, "first");
  EXPECT_EQ(e->Stages[0].Goals[0].Count, 2);
  EXPECT_EQ(e->Stages[0].Goals[1].Title, "untitled");  // record defaults stay
  EXPECT_EQ(e->Stages[0].Start, (Vector3{0, 1, 0}));
  EXPECT_TRUE(e->Stages[1].Goals.empty());
  ASSERT_EQ(e->Single.Goals.size(), 1u);
  // This goal sets its title alone, so the count of 1 is the record's default.
  EXPECT_EQ(e->Single.Goals[0].Count, 1);

  GameObject* root = ActiveScene().FindByPath("Root");
  GameObject* other = ActiveScene().FindByPath("Other");
  GameObject* grandchild = ActiveScene().FindByPath("Root/Child/Grandchild");
  // The path passes through Child, which is inactive, so lookups must not skip inactive objects.
  EXPECT_EQ(e->Target.Get(), grandchild);
  // The text is an object path in each case, and the field's type decides what is bound: the
  // object itself, its Transform, or its Mover.
  EXPECT_EQ(e->Pivot.Get(), &other->GetTransform());
  EXPECT_EQ(e->OtherMover.Get(), ActiveScene().FindByPath("Root/Child")->GetComponent<Mover>());
  ASSERT_EQ(e->Targets.size(), 3u);
  EXPECT_EQ(e->Targets[0].Get(), other);
  // A null entry keeps its place in the list, so "Root" stays at index 2.
  EXPECT_FALSE(e->Targets[1]);
  EXPECT_EQ(e->Targets[2].Get(), root);
  ASSERT_NE(e->Icon, nullptr);
  EXPECT_EQ(e->Icon->path, "icons/star.png");
  ASSERT_EQ(e->Icons.size(), 3u);
  EXPECT_EQ(e->Icons[0]->path, "a.png");
  // An empty string and a null both give an empty picture, and both keep their slots.
  EXPECT_EQ(e->Icons[1], nullptr);
  EXPECT_EQ(e->Icons[2], nullptr);
  EXPECT_EQ(e->OnPress.SceneCallCount(), 1u);
  EXPECT_EQ(e->OnPress.SceneCallDescriptions(), (std::vector<std::string>{"Other:Receiver.Stars(3)"}));

  // Fields and references were in place when the engine woke the component.
  EXPECT_EQ(e->countAtAwake, -3);
  // Root comes before its grandchild in the file, so the whole hierarchy must be built and linked
  // before the component wakes.
  EXPECT_TRUE(e->targetAtAwake);
}

TEST_F(SceneFileTest, ObjectsKeepNameTagLayerActiveFlagTransformAndHierarchy) {
  WriteScene("Kinds", kEveryKind);
  LoadNow("Kinds");
  GameObject* root = ActiveScene().FindByPath("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Tag(), "GameController");
  EXPECT_EQ(root->Layer(), 5);
  Transform& t = root->GetTransform();
  EXPECT_EQ(t.LocalPosition(), (Vector3{1, 2, 3}));
  EXPECT_NEAR(t.LocalEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(t.LocalScale(), (Vector3{2, 2, 2}));
  GameObject* child = ActiveScene().FindByPath("Root/Child");
  ASSERT_NE(child, nullptr);
  EXPECT_FALSE(child->ActiveSelf());
  // Grandchild has no active flag of its own in the file; it is inactive because its parent Child
  // is.
  EXPECT_FALSE(ActiveScene().FindByPath("Root/Child/Grandchild")->ActiveInHierarchy());
  EXPECT_EQ(child->GetTransform().Parent(), &t);
  // The component's enabled flag is separate from the object's active flag, and the file sets both
  // to false here.
  EXPECT_FALSE(child->GetComponent<Mover>()->Enabled());
  EXPECT_FLOAT_EQ(child->GetComponent<Mover>()->Speed, 9);
  // Nested and inactive objects count too: Root, Child, Grandchild and Other.
  EXPECT_EQ(ActiveScene().Objects().size(), 4u);
}

// The file sets Count and nothing else, so the other values checked here come from the component
// itself.
TEST_F(SceneFileTest, UnsetFieldsKeepTheComponentsDefaults) {
  WriteScene("Defaults",
             R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"Count": 1}}]}]})");
  LoadNow("Defaults");
  auto* e = Find<Everything>("A");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Count, 1);
  EXPECT_FLOAT_EQ(e->Speed, 1.5f);
  EXPECT_EQ(e->Label, "default");
  EXPECT_EQ(e->Numbers, (std::vector<int32_t>{9, 9}));
  EXPECT_EQ(e->Tint, Colors::White);
  EXPECT_EQ(e->Icon, nullptr);
}

TEST_F(SceneFileTest, SceneCallsRunWithTheirArgumentsAndSurviveCodeClearingItsListeners) {
  WriteScene("Bound", R"({"objects": [
    {"name": "Button", "components": [{"type": "Everything", "fields": {"OnPress": [
      {"target": "Sink", "component": "Receiver", "operation": "Ping"},
      {"target": "Sink", "component": "Receiver", "operation": "Stars", "arg": 3},
      {"target": "Sink", "component": "Receiver", "operation": "Volume", "arg": 0.5},
      {"target": "Sink", "component": "Receiver", "operation": "Toggle", "arg": true},
      {"target": "Sink", "component": "Receiver", "operation": "Say", "arg": "hi"},
      {"target": "Sink", "component": "Receiver", "operation": "Pick", "arg": "Button"}
    ]}}]},
    {"name": "Sink", "components": [{"type": "Receiver"}]}
  ]})");
  LoadNow("Bound");
  auto* button = Find<Everything>("Button");
  auto* sink = Find<Receiver>("Sink");
  ASSERT_TRUE(button && sink);
  int codeCalls = 0;
  // A listener added by code shares the event with the six calls from the file, and one Invoke has
  // to run both kinds.
  button->OnPress.AddListener([&] { ++codeCalls; });
  button->OnPress.Invoke();
  EXPECT_EQ(codeCalls, 1);
  // The calls are expected in file order, each with its argument converted to the operation's
  // type; 0.5 shows with six decimals, as std::to_string writes it.
  std::vector<std::string> expected{"Ping", "Stars 3", "Volume 0.500000", "Toggle on", "Say hi", "Pick Button"};
  EXPECT_EQ(sink->calls, expected);

  button->OnPress.RemoveAllListeners();
  // The record is emptied so that the next comparison sees just the calls of the second Invoke.
  sink->calls.clear();
  button->OnPress.Invoke();
  // The count stays at 1 because the code listener is gone, while the scene's calls run again in
  // full.
  EXPECT_EQ(codeCalls, 1);
  EXPECT_EQ(sink->calls, expected);
  EXPECT_EQ(button->OnPress.SceneCallCount(), 6u);
}

TEST_F(SceneFileTest, AsynchronousLoadOfAFileSceneReachesProgressOne) {
  WriteScene("Start", R"({"objects": []})");
  WriteScene("Kinds", kEveryKind);
  LoadNow("Start");
  AsyncOperationPtr op = engine->Scenes().LoadSceneAsync("Kinds");
  ASSERT_NE(op, nullptr);
  // No frame has run since the request, so the load can't have finished yet.
  EXPECT_LT(op->Progress(), 1.0f);
  // The limit of 600 frames turns a load that never finishes into a failed assertion instead of an
  // endless loop.
  for (int i = 0; i < 600 && !op->IsDone(); ++i) engine->RunFrame();
  ASSERT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(engine->Scenes().ActiveName(), "Kinds");
  EXPECT_NE(Find<Everything>("Root"), nullptr);
}

TEST_F(SceneFileTest, ABadSceneIsRefusedWithItsMessageAndTheCurrentSceneStays) {
  WriteScene("Start", R"({"objects": [{"name": "Keep"}]})");
  // Object A is valid and the fault comes after it in B, so a loader that builds as it reads would
  // already have created something.
  WriteScene("Bad", R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}]})");
  LoadNow("Start");
  size_t objectsBefore = engine->ObjectCount();
  EXPECT_FALSE(engine->Scenes().LoadSceneNow("Bad"));
  EXPECT_EQ(engine->Scenes().ActiveName(), "Start");
  EXPECT_NE(ActiveScene().FindByPath("Keep"), nullptr);
  // An equal count shows that the refused load left no objects behind, not even A.
  EXPECT_EQ(engine->ObjectCount(), objectsBefore);
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Bad.json:1: object 'B', key 'components[0].type', unknown component type 'Nope'"));
}

TEST_F(SceneFileTest, BuildListIsAnOrderedArrayOfNames) {
  std::string error;
  WriteFile(sceneDir.File("build_list.json"), R"(["SplashScreen", "MainMenu"])");
  EXPECT_EQ(ReadBuildList(sceneDir.File("build_list.json"), error),
            (std::vector<std::string>{"SplashScreen", "MainMenu"}));
  // One entry of the wrong type rejects the whole list: "SplashScreen" is valid, yet the result is
  // empty and the reason arrives in the error string.
  WriteFile(sceneDir.File("build_list.json"), R"(["SplashScreen", 3])");
  EXPECT_TRUE(ReadBuildList(sceneDir.File("build_list.json"), error).empty());
  EXPECT_NE(error.find("expected a non-empty array of scene names"), std::string::npos) << error;
}

}  // namespace
}  // namespace airtime::testing
