/*
 * Gives a component its link to the rest of the engine: queries about name, tag and transform go
 * to the owning object, while routines and delayed calls go to the engine reached through the
 * owner's scene. These forwarding calls use owner_ without testing it, so the component must
 * already belong to an object. SetEnabled also works before that, and then leaves the engine
 * uninformed.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace airtime {

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
const std::string& Component::Name() const { return owner_->Name(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }
bool Component::IsActiveAndEnabled() const { return GameObject::ActiveAndEnabled(*this); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GameObject::NoteActivityChange();
  if (!owner_ || destroying_) return;
  Engine& engine = owner_->GetScene()->GetEngine();
  if (enabled) {
    // Enabling under an inactive object only stores the flag and sends no OnActivated, whereas
    // disabling reports to the engine whatever the object's state.
    if (owner_->ActiveInHierarchy()) engine.OnActivated(*this);
  } else {
    engine.OnDeactivated(*this);
  }
}

void Component::StartRoutine(Routine routine) {
  if (!IsActiveAndEnabled()) {
    Log::Error("StartRoutine on " + std::string(TypeName()) + " of '" + owner_->Path() +
               "' ignored: the component is inactive");
    return;
  }
  owner_->GetScene()->GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() { owner_->GetScene()->GetEngine().Routines().StopAll(*this); }

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
  Engine& engine = owner_->GetScene()->GetEngine();
  engine.Invokes().Add(*this, std::move(name), Time::GameTime(), delay, 0, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delay, float rate, std::function<void()> call) {
  Engine& engine = owner_->GetScene()->GetEngine();
  // The current game time is the start of the schedule: called at 10 with delay 2 and rate 0.5, it
  // fires at 12, 12.5, 13 and so on.
  engine.Invokes().Add(*this, std::move(name), Time::GameTime(), delay, rate, std::move(call));
}

void Component::CancelInvoke() { owner_->GetScene()->GetEngine().Invokes().Cancel(*this); }
void Component::CancelInvoke(std::string_view name) { owner_->GetScene()->GetEngine().Invokes().Cancel(*this, name); }
bool Component::IsInvoking(std::string_view name) const {
  return owner_->GetScene()->GetEngine().Invokes().IsInvoking(*this, name);
}

}  // namespace airtime
