#pragma once
// Components and records with one field of every configurable kind, for the scene loader tests.

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component_registry.h"

namespace airtime::testing {

enum class Mode : int32_t { Off = 0, Race = 1, Stunt = 5 };
enum class Unnamed : int32_t { A, B };

struct Picture {
  std::string path;
};

struct Goal {
  std::string Title = "untitled";
  int32_t Count = 1;
  static void Describe(TypeBuilder<Goal>& t);
};

struct Stage {
  std::vector<Goal> Goals;
  Vector3 Start{0, 0, 0};
  static void Describe(TypeBuilder<Stage>& t);
};

class Mover : public Component {
 public:
  static void Describe(TypeBuilder<Mover>& t);
  const char* TypeName() const override { return "Mover"; }
  float Speed = 1.5f;
};

class Everything final : public Mover {
 public:
  static void Describe(TypeBuilder<Everything>& t);
  const char* TypeName() const override { return "Everything"; }

  int32_t Count = 7;
  float Ratio = 0.25f;
  bool Flag = false;
  std::string Label = "default";
  Mode NextMode = Mode::Off;
  Unnamed Plain = Unnamed::A;
  Vector2 Anchor{0, 0};
  Vector3 Offset{0, 0, 0};
  Quaternion Turn{1, 0, 0, 0};
  Quaternion TurnXyzw{1, 0, 0, 0};
  Color Tint = Colors::White;
  Color HexTint = Colors::White;
  std::vector<int32_t> Numbers{9, 9};
  std::vector<Stage> Stages;
  Stage Single;
  Ref<GameObject> Target;
  Ref<Transform> Pivot;
  Ref<Mover> OtherMover;  // may point at any Mover, an Everything included
  std::vector<Ref<GameObject>> Targets;
  std::shared_ptr<const Picture> Icon;
  std::vector<std::shared_ptr<const Picture>> Icons;
  Event OnPress;

  // What Awake saw, to show fields and references are in place before the lifecycle runs.
  int32_t countAtAwake = -1;
  bool targetAtAwake = false;

 protected:
  void Awake() override {
    countAtAwake = Count;
    targetAtAwake = static_cast<bool>(Target);
  }
};

// A scene of several alternatives keeping one: each choice names its subtree and a start point.
struct Spot {
  Ref<Transform> Point;
  static void Describe(TypeBuilder<Spot>& t);
};
struct Choice {
  Ref<GameObject> Root;
  Spot Start;
  static void Describe(TypeBuilder<Choice>& t);
};
class Chooser final : public Component {
 public:
  static void Describe(TypeBuilder<Chooser>& t);
  const char* TypeName() const override { return "Chooser"; }
  std::vector<Choice> Choices;
};

// Records the calls a scene binds.
class Receiver final : public Component {
 public:
  static void Describe(TypeBuilder<Receiver>& t);
  const char* TypeName() const override { return "Receiver"; }
  void Ping() { calls.push_back("Ping"); }
  void Stars(int32_t n) { calls.push_back("Stars " + std::to_string(n)); }
  void Volume(float v) { calls.push_back("Volume " + std::to_string(v)); }
  void Toggle(bool b) { calls.push_back(b ? "Toggle on" : "Toggle off"); }
  void Say(const std::string& s) { calls.push_back("Say " + s); }
  void Pick(GameObject* o) { calls.push_back("Pick " + (o ? o->Name() : std::string("none"))); }
  std::vector<std::string> calls;
};

void RegisterTestComponents(ComponentRegistry& registry);
// Registers a Picture loader that accepts any path but "missing.png".
void RegisterPictureLoader();

}  // namespace airtime::testing
