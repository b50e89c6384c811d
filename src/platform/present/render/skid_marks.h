#pragma once
// Tyre marks left on the road: strips laid point by point behind each sliding wheel, kept in a
// ring of the newest segments and fading as they age out. Holds state only; the renderer draws it.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace airtime {

template <typename T>
class TypeBuilder;

struct SkidSegment {
  Vector3 a0, a1, b0, b1;  // the strip's two edges at the segment's start (a) and end (b)
  float strengthA, strengthB;
};

class SkidMarks : public Component {
 public:
  static void Describe(TypeBuilder<SkidMarks>& t);
  const char* TypeName() const override { return "SkidMarks"; }

  int maxSegments = 2000;
  Color color = Color::FromBytes(25, 25, 25, 200);

  // Extends track `track` (one per wheel) to a contact point. `side` is the wheel's axle direction;
  // `strength` 0..1 how dark. A point far from the last one starts a new strip.
  void AddPoint(int track, const Vector3& point, const Vector3& normal, const Vector3& side, float width,
                float strength);
  // The wheel stopped sliding: the next point starts a new strip.
  void EndTrack(int track);
  void Clear();

  // Oldest first; `Version()` changes when the segments do, so a renderer re-uploads only then.
  const std::vector<SkidSegment>& Segments() const { return segments_; }
  size_t FirstSegment() const { return first_; }
  uint64_t Version() const { return version_; }

 private:
  struct Track {
    bool open = false;
    Vector3 left, right, point;
    float strength = 0;
  };
  std::vector<Track> tracks_;
  std::vector<SkidSegment> segments_;  // a ring once full; `first_` is the oldest
  size_t first_ = 0;
  uint64_t version_ = 0;
};

}  // namespace airtime
