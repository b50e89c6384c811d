// The player's controls, engine sound and keyboard shortcuts as the gameplay and menu scenes write
// them: fields by name, the synthesised engine loops among the assets, Escape bound to operations.

#include <gtest/gtest.h>

#include "packages/vehicle/register_vehicle_components.h"
#include "platform/physics/register_physics_components.h"
#include "platform/present/audio/audio_source.h"
#include "platform/present/audio/register_audio_components.h"
#include "platform/present/input/input_system.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/register_ui_components.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/json_scene_source.h"
#include "platform/scene/reflection.h"
#include "platform/services/application.h"
#include "tests/vehicle/course_fixture.h"
#include "vehicle/engine_sound.h"
#include "vehicle/player_vehicle_input.h"
#include "vehicle/register_vehicle_behaviours.h"
#include "vehicle/scene_behaviours/button_click_sound.h"
#include "vehicle/scene_behaviours/register_scene_behaviour_components.h"

namespace airtime::testing {
namespace {

// Stands in for the level controller's pause and resume.
class PauseRecorder final : public Component {
 public:
  // The strings are what the scene's KeyBinding entries give as "operation", so renaming one here
  // means renaming it in kScene too.
  static void Describe(TypeBuilder<PauseRecorder>& t) {
    t.Operation("PauseGame", &PauseRecorder::PauseGame);
    t.Operation("ResumeGame", &PauseRecorder::ResumeGame);
  }
  // The same string is used for the registration in the fixture and for the "type" and "component"
  // entries of the scene.
  const char* TypeName() const override { return "PauseRecorder"; }
  void PauseGame() { calls += "P"; }
  void ResumeGame() { calls += "R"; }
  // One letter for each call in order, so a single comparison with "PR" checks both the number of
  // calls and their sequence.
  std::string calls;
};

// Objects refer to each other by slash-separated paths of names, so renaming or moving a button
// breaks the fields that point to it. The wheel, the tilt hint and the pause menu start inactive.
// "Escpae" is misspelt on purpose: a test expects it to be reported. The Backspace binding has no
// "whenShown", so it does the same whether or not the pause menu is shown.
constexpr const char* kScene = R"({
  "objects": [
    {"name": "Floor", "components": [{"type": "BoxCollider", "fields": {"size": [200, 1, 200], "center": [0, -0.5, 0]}}]},
    {"name": "Car", "tag": "Player", "transform": {"position": [0, 1.1, 0]},
     "components": [
       {"type": "BoxCollider", "fields": {"size": [1.8, 0.6, 4]}},
       {"type": "Rigidbody"},
       {"type": "VehicleController"},
       {"type": "AudioSource", "fields": {"playOnAwake": false, "loop": true}},
       {"type": "EngineSound", "fields": {"EngineLoops": ["engine_low", "engine_mid", "engine_high"], "TopSpeed": 28}},
       {"type": "PlayerVehicleInput", "fields": {
          "AccelerateButton": "Canvas/Controls0/Accelerate", "BrakeButton": "Canvas/Controls0/Brake",
          "SteerButtons": "Canvas/Controls0/SteerButtons",
          "LeftButton": "Canvas/Controls0/SteerButtons/Left", "RightButton": "Canvas/Controls0/SteerButtons/Right",
          "SteeringWheel": "Canvas/Controls0/Wheel", "WheelKnob": "Canvas/Controls0/Wheel/Knob",
          "TiltHint": "Canvas/Controls0/TiltHint", "MaxWheelAngle": 120}}
     ]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "AudioSource", "fields": {"playOnAwake": false}},
       {"type": "ButtonClickSound", "fields": {"clip": "click", "volume": 0.5}}], "children": [
      {"name": "Controls0", "components": [{"type": "CanvasGroup"}], "children": [
        {"name": "Accelerate", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-150, 150], "sizeDelta": [200, 200]}},
          {"type": "Image"}, {"type": "Button"}]},
        {"name": "Brake", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-400, 150], "sizeDelta": [200, 200]}},
          {"type": "Image"}, {"type": "Button"}]},
        {"name": "SteerButtons", "children": [
          {"name": "Left", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [150, 150], "sizeDelta": [200, 200]}},
            {"type": "Image"}, {"type": "Button"}]},
          {"name": "Right", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [400, 150], "sizeDelta": [200, 200]}},
            {"type": "Image"}, {"type": "Button"}]}]},
        {"name": "Wheel", "active": false, "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [300, 300], "sizeDelta": [400, 400]}},
          {"type": "Image"}], "children": [
          {"name": "Knob", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [40, 40]}}, {"type": "Image"}]}]},
        {"name": "TiltHint", "active": false}]},
      {"name": "PauseMenu", "active": false, "children": [
        {"name": "Resume", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}]},
    {"name": "GameController", "components": [
      {"type": "PauseRecorder"},
      {"type": "KeyBinding", "fields": {"key": "Escape", "whenShown": "Canvas/PauseMenu",
        "onPressed": [{"target": "GameController", "component": "PauseRecorder", "operation": "PauseGame"}],
        "onPressedWhenShown": [{"target": "GameController", "component": "PauseRecorder", "operation": "ResumeGame"}]}}]},
    {"name": "Typo", "components": [{"type": "KeyBinding", "fields": {"key": "Escpae"}}]},
    {"name": "DesktopBack", "components": [{"type": "KeyBinding", "fields": {"key": "Backspace", "desktopOnly": true,
        "onPressed": [{"target": "GameController", "component": "PauseRecorder", "operation": "PauseGame"}]}}]}
  ]
})";

// Writes the scene to a file and leaves loading it to the tests, because one of them has to change
// the platform settings before the scene starts.
class ControlsFileTest : public CourseTest {
 protected:
  ControlsFileTest() {
    // Set explicitly so that the tests do not depend on whichever steering mode is the default.
    MobileSteering::SetMode(MobileSteeringMode::TouchButtons);
    // The scene file names its component types as text, so each type it uses has to be registered
    // before a test loads it, including the recorder defined above.
    RegisterPhysicsComponents(registry);
    RegisterAudioComponents(registry);
    RegisterUIComponents(registry);
    RegisterVehicleComponents(registry);
    RegisterVehicleBehaviours(registry);
    RegisterSceneBehaviourComponents(registry);
    registry.Register<PauseRecorder>("PauseRecorder");
    source = std::make_shared<JsonSceneSource>(registry, sceneDir.Path().string());
    // From here on the engine takes its scenes from files in sceneDir; a scene registered with a
    // code-built source would no longer be found.
    engine->Scenes().SetSource(source);
    // PathOf turns the scene name into the file the source will look for, so the name here, in the
    // build list and in LoadNow must agree.
    WriteFile(source->PathOf("Level"), kScene);
    engine->Scenes().SetBuildList({"Level"});
  }
  InputState& In() { return present.input->State(); }
  // Feeds press and release before a frame runs, so a binding has to react to the press itself and
  // not to a key still held at frame time. The second frame would expose a binding that fires
  // twice, as an extra letter in the recorder.
  void Press(Key key) {
    In().FeedKey(key, true);
    In().FeedKey(key, false);
    engine->RunFrames(2);
  }

  ComponentRegistry registry;
  TempDir sceneDir;
  std::shared_ptr<JsonSceneSource> source;
};

TEST_F(ControlsFileTest, TheVehicleDrivesFromItsOnScreenPedalAndSoundsItsEngineLoops) {
  LoadNow("Level");
  engine->RunFrame();
  GameObject* car = engine->Find("Car");
  ASSERT_NE(car, nullptr);
  auto* input = car->GetComponent<PlayerVehicleInput>();
  auto* sound = car->GetComponent<EngineSound>();
  auto* vehicle = car->GetComponent<VehicleController>();
  // 120 comes from the scene file, which shows that plain number fields reach the component.
  EXPECT_FLOAT_EQ(input->MaxWheelAngle, 120);
  ASSERT_EQ(sound->EngineLoops.size(), 3u);
  EXPECT_GT(sound->EngineLoops[0]->Length(), 0.9f) << "the synthesised loop is among the assets";
  // At rest the lowest loop has been started exactly once.
  EXPECT_EQ(present.mixer->StartCount("engine_low"), 1);

  // The touch point is computed from the laid-out rectangle, so the test holds for whatever screen
  // size the fixture uses. It is read after a frame has run.
  Vector2 pedal = input->AccelerateButton->GetGameObject().GetComponent<RectTransform>()->ScreenRect().Center();
  In().FeedTouchDown(1, pedal);
  // The finger is not lifted, so the pedal stays down for all 240 frames.
  engine->RunFrames(240);
  EXPECT_GT(vehicle->ForwardSpeed(), 8);
  EXPECT_GE(sound->Band(), 1) << "the engine revs up with the speed";
}

TEST_F(ControlsFileTest, EscapePausesAndWithThePausePanelShownResumes) {
  LoadNow("Level");
  engine->RunFrame();
  auto* recorder = engine->Find("GameController")->GetComponent<PauseRecorder>();
  Press(Key::Escape);
  EXPECT_EQ(recorder->calls, "P");
  // The recorder merely notes the call and shows no panel, so the test activates the pause menu
  // itself. That makes the binding switch from onPressed to onPressedWhenShown.
  GameObject& pauseMenu = engine->Find("Canvas")->GetTransform().Find("PauseMenu")->Owner();
  pauseMenu.SetActive(true);
  Press(Key::Escape);
  EXPECT_EQ(recorder->calls, "PR");
  Press(Key::Space);
  EXPECT_EQ(recorder->calls, "PR") << "other keys do nothing";
  EXPECT_TRUE(log->Contains("KeyBinding on 'Typo': no key named \"Escpae\""));

  // The pause menu is still shown here, yet this adds a P and not an R, since the Backspace
  // binding names no panel to watch.
  Press(Key::Backspace);
  EXPECT_EQ(recorder->calls, "PRP");
  {
    ApplicationSettings handheld;
    handheld.platform = PlatformKind::Handheld;
    // The handheld settings apply until the end of this block, so the same key that worked a
    // moment ago is tried again with nothing else changed.
    ScopedApplicationSettings scoped(handheld);
    Press(Key::Backspace);
  }
  EXPECT_EQ(recorder->calls, "PRP") << "a desktop-only key is left to the scene controller on a handheld";
}

TEST_F(ControlsFileTest, EveryButtonOfTheCanvasClicksAudiblyHiddenPanelsIncluded) {
  ApplicationSettings handheld;  // where the pedals are on screen
  handheld.platform = PlatformKind::Handheld;
  // Has to be in place before LoadNow, so that the components already start up under the handheld
  // settings.
  ScopedApplicationSettings scoped(handheld);
  LoadNow("Level");
  engine->RunFrame();
  auto* clicks = engine->Find("Canvas")->GetComponent<ButtonClickSound>();
  // Accelerate, Brake, Left, Right and Resume make five; Resume counts although its panel is
  // inactive when the scene loads.
  EXPECT_EQ(clicks->ButtonCount(), 5);
  engine->Find("Canvas")->GetTransform().Find("Controls0/Brake")->Owner().GetComponent<Button>()->Press();
  GameObject& resume = engine->Find("Canvas")->GetTransform().Find("PauseMenu/Resume")->Owner();
  // The parent is the pause menu. It is shown first because the button is pressed as a player
  // would find it, on a visible panel.
  resume.GetTransform().Parent()->Owner().SetActive(true);
  resume.GetComponent<Button>()->Press();
  EXPECT_EQ(present.mixer->StartCount("click"), 2);
  // The last journal entry is the click of the Resume button, played at the volume of 0.5 given in
  // the scene file.
  EXPECT_NEAR(present.mixer->Journal().back().settings.volume, 0.5f, 1e-6f);
}

}  // namespace
}  // namespace airtime::testing
