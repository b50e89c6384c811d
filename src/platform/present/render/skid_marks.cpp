#include "platform/present/render/skid_marks.h"

#include <algorithm>

#include "platform/scene/reflection.h"

namespace airtime {

void SkidMarks::Describe(TypeBuilder<SkidMarks>& t) {
  t.Field("maxSegments", &SkidMarks::maxSegments);
  t.Field("color", &SkidMarks::color);
}

void SkidMarks::AddPoint(int track, const Vector3& point, const Vector3& normal, const Vector3& side, float width,
                         float strength) {
  if (track < 0 || track > 64) return;
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(track + 1);
  Track& t = tracks_[track];
  // Lifted a couple of centimetres off the road so the strip does not flicker into it.
  Vector3 centre = point + normal * 0.02f;
  Vector3 half = side * (width * 0.5f);
  Vector3 left = centre - half, right = centre + half;
  strength = std::clamp(strength, 0.0f, 1.0f);
  float step = t.open ? glm::length(point - t.point) : 0;
  if (!t.open || step > 3.0f) {
    t = {true, left, right, point, 0};  // a strip starts faint and darkens over its first segment
    return;
  }
  if (step < 0.25f) return;  // too short to be worth a segment
  SkidSegment s{t.left, t.right, left, right, t.strength, strength};
  int cap = std::max(1, maxSegments);
  if (static_cast<int>(segments_.size()) < cap) {
    segments_.push_back(s);
  } else {
    segments_[first_] = s;
    first_ = (first_ + 1) % segments_.size();
  }
  t = {true, left, right, point, strength};
  ++version_;
}

void SkidMarks::EndTrack(int track) {
  if (track >= 0 && static_cast<size_t>(track) < tracks_.size()) tracks_[track].open = false;
}

void SkidMarks::Clear() {
  tracks_.clear();
  segments_.clear();
  first_ = 0;
  ++version_;
}

}  // namespace airtime
