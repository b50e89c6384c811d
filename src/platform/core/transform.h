#pragma once
// Position, rotation and scale of a scene object, and its place in the object hierarchy.

#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace airtime {

class GameObject;

class Transform final : public Object {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  ~Transform() override;

  GameObject& Owner() const { return owner_; }

  Transform* Parent() const { return parent_; }
  // Keeps the world pose by default, like re-parenting in an editor.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // Finds a descendant by a '/'-separated path of names ("Panel/Stars/1"); nullptr when absent.
  Transform* Find(std::string_view path) const;
  Transform* Root();
  bool IsChildOf(const Transform& ancestor) const;
  int SiblingIndex() const;

  Vector3 LocalPosition() const { return localPosition_; }
  Quaternion LocalRotation() const { return localRotation_; }
  Vector3 LocalScale() const { return localScale_; }
  Vector3 LocalEulerAngles() const;
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  void SetLocalEulerAngles(const Vector3& degrees);

  // Inline for a root object (the car, the props), whose world pose is its own.
  Vector3 Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
  Quaternion Rotation() const { return parent_ ? ParentedRotation() : localRotation_; }
  Vector3 EulerAngles() const;
  Vector3 LossyScale() const { return parent_ ? ParentedLossyScale() : localScale_; }
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& degrees);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 Forward() const;
  Vector3 Right() const;
  Vector3 Up() const;

  // Turns about a world axis through a world point, moving and rotating the object.
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  // Turns by Euler angles about the object's own axes.
  void Rotate(const Vector3& eulerDegrees);
  void Translate(const Vector3& worldDelta);

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const;
  Vector3 InverseTransformDirection(const Vector3& world) const;

  // Bumped whenever this transform or any ancestor changes; lets physics spot moves made by code.
  // Inline: physics asks it of every collider on every step.
  uint64_t Version() const {
    uint64_t v = version_;
    for (const Transform* t = parent_; t; t = t->parent_) v += t->version_;
    return v;
  }

  // A watched transform (a static collider's) makes every move of itself or of an ancestor, and
  // every reparenting, bump one process-wide counter: physics compares that counter instead of
  // polling hundreds of course pieces each step. Watch and Unwatch pair up; counts nest.
  void Watch() { AddWatch(1); }
  void Unwatch() { AddWatch(-1); }
  static uint64_t WatchedMoves() { return watchedMoves_; }
  // Something other than a pose that physics reads changed (an object's layer).
  static void NoteWatchedChange() { ++watchedMoves_; }

 private:
  Quaternion ParentedRotation() const;
  Vector3 ParentedLossyScale() const;
  void Touch();
  void AddWatch(int delta);
  void DetachFromParent();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  uint64_t version_ = 0;
  int32_t watchedBelow_ = 0;  // watched transforms in this subtree, this one included
  static inline uint64_t watchedMoves_ = 0;
};

}  // namespace airtime
