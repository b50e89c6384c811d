/*
 * Pins down the order in which the engine calls component hooks and system frame points. Recorders
 * and recording systems send "<label>.<hook>" through NoteCall() into the list gCalls points at,
 * which is the running fixture's `calls`. A test usually sets up objects, clears the list, runs a
 * frame and compares the whole list, so an extra call fails just as a missing or misplaced one
 * does. The last test watches GameObject::ActivityChanges() instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_env.h"

namespace airtime {
namespace {

// Null outside a LifecycleTest, in which case NoteCall() drops the note.
std::vector<std::string>* gCalls = nullptr;

// Notes "<label>.<hook>" while a test listens.
void NoteCall(const std::string& label, const char* hook) {
  if (gCalls) gCalls->push_back(label + "." + hook);
}

// Records each hook it receives as "<label>.<hook>".
class Recorder : public Component {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}
  // Runs after "Update" has been noted, so whatever it sets off appears behind that entry in the
  // list.
  std::function<void()> onUpdate;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { NoteCall(label_, hook); }
  std::string label_;
};

// A HUD readout, say: its frame hooks only feed the picture.
class PresentationRecorder final : public Recorder {
 public:
  using Recorder::Recorder;
  bool PresentationOnly() const override { return true; }
};

// Systems that record the frame points they use; the base versions stand for the rest.
class EarlySystem : public EngineSystem {
 public:
  explicit EarlySystem(std::string label) : label_(std::move(label)) {}
  // Two EarlySystems are added in one test under this same name; the label is what tells them
  // apart in the list.
  const char* SystemName() const override { return "early"; }
  void BeginFrame() override { Note("BeginFrame"); }
  void AfterLateUpdate() override { Note("AfterLateUpdate"); }

 private:
  void Note(const char* point) { NoteCall(label_, point); }
  std::string label_;
};

// Overrides the frame points EarlySystem leaves alone, so the two together show how points of
// different systems interleave.
class StepSystem : public EngineSystem {
 public:
  const char* SystemName() const override { return "step"; }
  void FixedStep(float) override { Note("FixedStep"); }
  void AfterFixedStep() override { Note("AfterFixedStep"); }
  void Render() override { Note("Render"); }

 private:
  static void Note(const char* point) { NoteCall("step", point); }
};

class LifecycleTest : public testing::EngineTest {
 protected:
  LifecycleTest() { gCalls = &calls; }
  // `calls` is destroyed before the base fixture, which holds the engine. With the pointer cleared
  // here, hooks that run while the engine is torn down find null instead of a dead list.
  ~LifecycleTest() override { gCalls = nullptr; }
  std::vector<std::string> calls;
};

TEST_F(LifecycleTest, HooksRunInOrderAndOnlyWhileActive) {
  GameObject* object = NewObject("A");
  object->AddComponent<Recorder>("a");
  // Both hooks run inside AddComponent on an active object, before any frame; Start waits for the
  // frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  calls.clear();
  engine->RunFrame();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

  calls.clear();
  object->SetActive(false);
  engine->RunFrame();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable"}));

  calls.clear();
  Destroy(object);
  EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
  engine->RunFrame();
  // No second OnDisable: the object was already inactive when it was destroyed.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectActivatedLaterWakesThenAndStartsBeforeItsFirstUpdate) {
  GameObject* parent = NewObject("Parent");
  // Has to come before the component is added, or the child would be active and would wake at
  // once.
  parent->SetActive(false);
  GameObject* child = ActiveScene().CreateObject("Child", &parent->GetTransform());
  child->AddComponent<Recorder>("c");
  engine->RunFrame();
  EXPECT_TRUE(calls.empty()) << "an object under an inactive parent is not awoken";
  parent->SetActive(true);
  // The whole wake-up happens inside SetActive on the parent, without a frame in between.
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  calls.clear();
  engine->RunFrame();
  EXPECT_EQ(calls.front(), "c.Start");
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject* object = NewObject("A");
  Recorder* a = object->AddComponent<Recorder>("a");
  engine->RunFrame();
  a->onUpdate = [&] {
    object->AddComponent<Recorder>("b");
    a->onUpdate = nullptr;
  };
  calls.clear();
  engine->RunFrame();
  // b wakes in the middle of a's Update but gets no LateUpdate in this frame, because it has not
  // had its Start.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
  calls.clear();
  engine->RunFrame();
  // Hooks go pass by pass, not object by object: b's Start comes before any FixedUpdate, then each
  // hook visits a and b in turn.
  EXPECT_EQ(calls, (std::vector<std::string>{"b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                             "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyInsideCallbackTakesEffectAtFrameEnd) {
  GameObject* first = NewObject("First");
  GameObject* second = NewObject("Second");
  Recorder* a = first->AddComponent<Recorder>("a");
  second->AddComponent<Recorder>("b");
  engine->RunFrame();
  // The first component destroys the second object and itself mid-update.
  a->onUpdate = [&] {
    Destroy(second);
    Destroy(first);
  };
  calls.clear();
  engine->RunFrame();
  // b loses the Update whose turn was still to come, and neither object gets a LateUpdate. The
  // teardown follows the order of the Destroy calls, second before first.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.OnDisable", "b.OnDestroy",
                                             "a.OnDisable", "a.OnDestroy"}))
      << "once destruction is requested an object gets no more updates";
  EXPECT_EQ(engine->ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DeactivatingInsideCallbackStopsLaterUpdatesThisFrame) {
  GameObject* first = NewObject("First");
  GameObject* second = NewObject("Second");
  Recorder* a = first->AddComponent<Recorder>("a");
  second->AddComponent<Recorder>("b");
  engine->RunFrame();
  a->onUpdate = [&] { second->SetActive(false); };
  calls.clear();
  engine->RunFrame();
  // b.OnDisable stands directly after a.Update because SetActive calls it on the spot; a goes on
  // to its LateUpdate undisturbed.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.OnDisable", "a.LateUpdate"}));
}

// Reactivated mid-update: one whose turn in creation order is still to come updates this frame, one
// whose turn has passed waits for the next hook; idle frames in between change nothing.
TEST_F(LifecycleTest, ReactivatingInsideCallbackKeepsCreationOrder) {
  GameObject* first = NewObject("First");
  GameObject* second = NewObject("Second");
  GameObject* third = NewObject("Third");
  first->AddComponent<Recorder>("a");
  Recorder* b = second->AddComponent<Recorder>("b");
  third->AddComponent<Recorder>("c");
  engine->RunFrame();
  first->SetActive(false);
  third->SetActive(false);
  engine->RunFrames(2);
  b->onUpdate = [&] {
    first->SetActive(true);
    third->SetActive(true);
    b->onUpdate = nullptr;
  };
  calls.clear();
  engine->RunFrame();
  // When b updates, a's turn has passed and c's has not, so c alone still gets an Update. Both are
  // back for LateUpdate, in creation order. There is no new Awake or Start, since those ran in the
  // first frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"b.FixedUpdate", "b.Update", "a.OnEnable", "c.OnEnable", "c.Update",
                                             "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
  calls.clear();
  engine->RunFrame();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update", "b.Update",
                                             "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingParentTakesChildrenAndComponentDestroyAloneKeepsObject) {
  GameObject* parent = NewObject("Parent");
  GameObject* child = ActiveScene().CreateObject("Child", &parent->GetTransform());
  Recorder* r = child->AddComponent<Recorder>("c");
  Ref<GameObject> childRef(child);
  // Destroys the component alone. Passing the object here would empty childRef and defeat the
  // first half of the test.
  Destroy(r);
  engine->RunFrame();
  EXPECT_TRUE(childRef);
  EXPECT_EQ(child->GetComponent<Recorder>(), nullptr);
  Destroy(parent);
  engine->RunFrame();
  EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, PresentationOnlyHooksRunOnlyWhereSomethingIsDrawnOrHeard) {
  for (bool presents : {true, false}) {
    SCOPED_TRACE(presents ? "presenting" : "headless, nothing presented");
    // Ends the old engine before the new one is built; plain assignment from make_unique would
    // construct the second while the first was still alive.
    engine.reset();
    EngineOptions options;
    options.presents = presents;
    engine = std::make_unique<Engine>(options);
    // The source was set on the engine just dropped, so the new one has to be given it again.
    engine->Scenes().SetSource(scenes);
    calls.clear();
    GameObject* object = NewObject("Hud");
    object->AddComponent<PresentationRecorder>("hud");
    object->AddComponent<Recorder>("logic");
    engine->RunFrame();
    std::vector<std::string> expected{"hud.Awake",      "hud.OnEnable", "logic.Awake",
                                      "logic.OnEnable", "hud.Start",    "logic.Start"};
    if (presents) {
      expected.insert(expected.end(), {"hud.FixedUpdate", "logic.FixedUpdate", "hud.Update", "logic.Update",
                                       "hud.LateUpdate", "logic.LateUpdate"});
    } else {
      // Start and the lifecycle still run; only the per-frame work is skipped.
      expected.insert(expected.end(), {"logic.FixedUpdate", "logic.Update", "logic.LateUpdate"});
    }
    EXPECT_EQ(calls, expected);
    calls.clear();
    Destroy(object);
    engine->RunFrame();
    // Teardown finishes one component before it starts the next, unlike the frame hooks, and is
    // the same whether or not anything is presented.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"hud.OnDisable", "hud.OnDestroy", "logic.OnDisable", "logic.OnDestroy"}));
  }
}

TEST_F(LifecycleTest, SystemsRunAtTheFramePointsTheyUseInTheOrderAdded) {
  engine->AddSystem(std::make_unique<EarlySystem>("a"));
  engine->AddSystem(std::make_unique<StepSystem>());
  const std::vector<std::string> frame{"a.BeginFrame", "step.FixedStep", "step.AfterFixedStep", "a.AfterLateUpdate",
                                       "step.Render"};
  for (int i = 0; i < 2; ++i) {
    calls.clear();
    engine->RunFrame();
    EXPECT_EQ(calls, frame) << "frame " << i;
  }
  // One added later takes its turn after those added before it, from its first frame.
  engine->AddSystem(std::make_unique<EarlySystem>("c"));
  calls.clear();
  engine->RunFrame();
  // The frame point decides first and the order of adding second: c was added after step, yet its
  // BeginFrame precedes step.FixedStep.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.BeginFrame", "c.BeginFrame", "step.FixedStep", "step.AfterFixedStep",
                                             "a.AfterLateUpdate", "c.AfterLateUpdate", "step.Render"}));
}

// Per-frame checks of a few objects' state (the panel cover, the autopilot's buttons) are kept
// until this count moves, so every way an object or component can come or go must move it.
TEST_F(LifecycleTest, ActivityChangesMoveWithEveryActivationEnableAndDestruction) {
  GameObject* parent = NewObject("Parent");
  GameObject* child = ActiveScene().CreateObject("Child", &parent->GetTransform());
  Recorder* recorder = child->AddComponent<Recorder>("r");
  engine->RunFrame();
  uint64_t seen = GameObject::ActivityChanges();
  engine->RunFrames(3);
  EXPECT_EQ(GameObject::ActivityChanges(), seen) << "frames that change nothing leave it";

  // The entries run in this order on the same objects and build on one another: the child must be
  // active again before its parent is switched off, and the last entry carries out the destruction
  // asked for by the one before.
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"object deactivated", [&] { child->SetActive(false); }},
      {"object activated", [&] { child->SetActive(true); }},
      {"parent deactivated", [&] { parent->SetActive(false); }},
      {"parent activated", [&] { parent->SetActive(true); }},
      {"component disabled", [&] { recorder->SetEnabled(false); }},
      {"component enabled", [&] { recorder->SetEnabled(true); }},
      {"component added", [&] { child->AddComponent<Recorder>("added"); }},
      {"destroy asked", [&] { Destroy(child); }},
      {"destroyed at the frame's end", [&] { engine->RunFrame(); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    // Asks only that the count differs from the last reading; a single change may move it by more
    // than one.
    EXPECT_NE(GameObject::ActivityChanges(), seen) << what;
    seen = GameObject::ActivityChanges();
  }
}

}  // namespace
}  // namespace airtime
