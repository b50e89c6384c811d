/*
 * Tells the scene system which fields and operations the test components have, and under which
 * names a scene file may use them. Registering a component type ties its name to the class, and
 * the Describe functions list its members; records such as Goal and Stage are reached through the
 * fields that hold them. The names and their order show up in the expected error messages of the
 * validation test, so a change here usually needs one there.
 */
#include "tests/platform/scene/test_components.h"

#include "platform/scene/asset_loaders.h"

// Stands before the airtime::testing namespace opens because a specialization has to be declared
// in a namespace that encloses the template, and before the Describe functions so that it is known
// where NextMode is described. The texts are what a scene may write for a Mode, and they appear in
// this order in the "expected one of Off, Race, Stunt" message.
template <>
struct airtime::EnumNames<airtime::testing::Mode> {
  static constexpr airtime::EnumName<airtime::testing::Mode> kEntries[] = {{airtime::testing::Mode::Off, "Off"},
                                                                           {airtime::testing::Mode::Race, "Race"},
                                                                           {airtime::testing::Mode::Stunt, "Stunt"}};
};

namespace airtime::testing {

void Goal::Describe(TypeBuilder<Goal>& t) {
  t.Field("Title", &Goal::Title);
  t.Field("Count", &Goal::Count);
}

// Goals makes this a record that holds a list of records, which gives nested paths such as
// Stages[1].Goals[0].Count.
void Stage::Describe(TypeBuilder<Stage>& t) {
  t.Field("Goals", &Stage::Goals);
  t.Field("Start", &Stage::Start);
}

void Mover::Describe(TypeBuilder<Mover>& t) { t.Field("Speed", &Mover::Speed); }

void Everything::Describe(TypeBuilder<Everything>& t) {
  // Speed is inherited from Mover and is not listed below; this line covers it through Mover's own
  // description. countAtAwake and targetAtAwake are left out on purpose, as Awake writes them and
  // a scene should not.
  t.Include<Mover>();
  t.Field("Count", &Everything::Count);
  t.Field("Ratio", &Everything::Ratio);
  t.Field("Flag", &Everything::Flag);
  t.Field("Label", &Everything::Label);
  t.Field("NextMode", &Everything::NextMode);
  t.Field("Plain", &Everything::Plain);
  t.Field("Anchor", &Everything::Anchor);
  t.Field("Offset", &Everything::Offset);
  t.Field("Turn", &Everything::Turn);
  t.Field("TurnXyzw", &Everything::TurnXyzw);
  t.Field("Tint", &Everything::Tint);
  t.Field("HexTint", &Everything::HexTint);
  t.Field("Numbers", &Everything::Numbers);
  t.Field("Stages", &Everything::Stages);
  t.Field("Single", &Everything::Single);
  t.Field("Target", &Everything::Target);
  t.Field("Pivot", &Everything::Pivot);
  t.Field("OtherMover", &Everything::OtherMover);
  t.Field("Targets", &Everything::Targets);
  t.Field("Icon", &Everything::Icon);
  t.Field("Icons", &Everything::Icons);
  t.Field("OnPress", &Everything::OnPress);
}

void Spot::Describe(TypeBuilder<Spot>& t) { t.Field("Point", &Spot::Point); }

// Start is a Spot, so the reference inside it sits two records deep in a list, at a path like
// Choices[0].Start.Point.
void Choice::Describe(TypeBuilder<Choice>& t) {
  t.Field("Root", &Choice::Root);
  t.Field("Start", &Choice::Start);
}

void Chooser::Describe(TypeBuilder<Chooser>& t) { t.Field("Choices", &Chooser::Choices); }

// The argument kind follows from the method's signature: Stars takes an int32_t, so binding it to
// "three" is refused with "takes an int". The order here is the order of the "bindable:" list in
// the expected message.
void Receiver::Describe(TypeBuilder<Receiver>& t) {
  t.Operation("Ping", &Receiver::Ping);
  t.Operation("Stars", &Receiver::Stars);
  t.Operation("Volume", &Receiver::Volume);
  t.Operation("Toggle", &Receiver::Toggle);
  t.Operation("Say", &Receiver::Say);
  t.Operation("Pick", &Receiver::Pick);
}

void RegisterTestComponents(ComponentRegistry& registry) {
  registry.Register<Mover>("Mover");
  registry.Register<Everything>("Everything");
  registry.Register<Receiver>("Receiver");
  registry.Register<Chooser>("Chooser");
}

void RegisterPictureLoader() {
  // A loader reports failure by returning null and putting the reason in error; the scene message
  // then ends with that reason. On success the path is kept in the Picture, so a test can tell
  // which asset a field received.
  AssetLoaders::Register<Picture>("Picture",
                                  [](const std::string& path, std::string& error) -> std::shared_ptr<const Picture> {
                                    if (path == "missing.png") {
                                      error = "no such file";
                                      return nullptr;
                                    }
                                    return std::make_shared<const Picture>(Picture{path});
                                  });
}

}  // namespace airtime::testing
