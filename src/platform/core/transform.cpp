/*
 * Stores position, rotation and scale relative to the parent and derives world values by walking
 * up the parent chain. World setters convert into the parent's space first, and changes end in
 * Touch, which raises the version of this transform alone. Each transform also counts the watches
 * on itself and everything below it, so Touch can tell without a search whether a watched
 * transform has moved. Attaching, detaching and watching must keep those counts right along the
 * whole chain of ancestors.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace airtime {

Transform::~Transform() {
  DetachFromParent();
  // Children are not destroyed with their parent; they become roots and keep their local values.
  // That changes their world placement, so a child with watches below it counts as a move.
  for (Transform* child : children_) {
    child->parent_ = nullptr;
    if (child->watchedBelow_) ++watchedMoves_;
  }
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  // The whole subtree leaves, so its watches are taken off every ancestor. This has to happen
  // while parent_ still leads up the chain.
  for (Transform* t = parent_; t; t = t->parent_) t->watchedBelow_ -= watchedBelow_;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // The world values are read before detaching, since afterwards the old parent no longer
  // contributes to them.
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  for (Transform* t = parent_; t; t = t->parent_) t->watchedBelow_ += watchedBelow_;
  if (worldPositionStays) {
    SetPositionAndRotation(worldPos, worldRot);
    // Lossy scales are divided per axis: a world scale of 6 under a parent scale of 2 becomes a
    // local 3. On an axis where the parent scale is 0 the world value is stored as it is, which
    // avoids a division by zero.
    Vector3 parentScale = parent_ ? parent_->LossyScale() : Vector3{1, 1, 1};
    localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                   parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                   parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
  }
  owner_.OnParentChanged();
  Touch();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// An empty path gives this transform itself. At each level the first child with the name is taken
// and there is no going back, so a later sibling of the same name is not searched.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->owner_.Name() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

Vector3 Transform::LocalEulerAngles() const { return airtime::EulerAngles(localRotation_); }

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  // Normalized on every write, so that rounding from repeated rotations does not build up into a
  // distorted rotation.
  localRotation_ = glm::normalize(q);
  Touch();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  Touch();
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerRotation(degrees)); }

// Reads parent_ without a check, so it may be called only when there is a parent.
// ParentedLossyScale has the same condition.
Quaternion Transform::ParentedRotation() const { return parent_->Rotation() * localRotation_; }

Vector3 Transform::EulerAngles() const { return airtime::EulerAngles(Rotation()); }

// Multiplied axis by axis without regard to rotation, so under a rotated, unevenly scaled parent
// the result is an approximation.
Vector3 Transform::ParentedLossyScale() const { return parent_->LossyScale() * localScale_; }

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

void Transform::SetRotation(const Quaternion& q) {
  Quaternion n = glm::normalize(q);
  // Removes the parent's rotation from the left: with the parent turned 90 degrees about an axis
  // and a target of 120 about the same axis, the local rotation is 30.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * n) : n;
  Touch();
}

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(EulerRotation(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  if (!parent_) {
    // Physics writes every moving body back this way each step: one change, not two.
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    Touch();
    return;
  }
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::Forward() const { return Rotation() * Vectors::Forward; }
Vector3 Transform::Right() const { return Rotation() * Vectors::Right; }
Vector3 Transform::Up() const { return Rotation() * Vectors::Up; }

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion turn = AngleAxis(degrees, axis);
  Vector3 offset = Position() - point;
  // The offset turns about the point: from (1, 0, 0), half a turn about the vertical axis through
  // the origin leads to (-1, 0, 0). Moving does not alter the rotation, so the next line still
  // reads the old one.
  SetPosition(point + turn * offset);
  SetRotation(turn * Rotation());
}

// Multiplying on the right turns about the transform's own axes; RotateAround multiplies on the
// left and turns about a world axis.
void Transform::Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRotation_ * EulerRotation(eulerDegrees)); }

void Transform::Translate(const Vector3& worldDelta) { SetPosition(Position() + worldDelta); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // The order is scale, rotate, then move. Without rotation, local x = 1 with scale 2 and position
  // 5 gives 7, which the parent then maps further up.
  Vector3 p = localPosition_ + localRotation_ * (localScale_ * local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // Undoes TransformPoint from the root downwards: 7 becomes (7 - 5) / 2 = 1. An axis with scale 0
  // cannot be undone and gives 0.
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  return {localScale_.x != 0 ? unrotated.x / localScale_.x : 0, localScale_.y != 0 ? unrotated.y / localScale_.y : 0,
          localScale_.z != 0 ? unrotated.z / localScale_.z : 0};
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return Rotation() * local; }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const { return glm::inverse(Rotation()) * world; }

void Transform::Touch() {
  ++version_;
  // The count includes descendants, so moving a parent is noticed when only a grandchild is
  // watched.
  if (watchedBelow_) ++watchedMoves_;
}

// A positive delta adds watches and a negative one removes them. The move counter rises although
// nothing has moved, so a reader comparing it sees that the set of watches changed.
void Transform::AddWatch(int delta) {
  for (Transform* t = this; t; t = t->parent_) t->watchedBelow_ += delta;
  ++watchedMoves_;
}

}  // namespace airtime
