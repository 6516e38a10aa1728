#pragma once
// TrailRenderer: a ribbon left behind a moving object. After each frame's movement (LateUpdate)
// it records the object's position when it has moved at least minVertexDistance from the last
// point; points older than `time` seconds fall off the tail. Width and colour blend from the head
// (start, newest) to the tail (end, oldest). Switching it on starts a fresh trail, so a pooled
// object that jumps to a new place leaves no streak.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

struct TrailPoint {
  Vec3 position{0};
  double time = 0;  // game clock when recorded
};

class TrailRenderer : public Component {
 public:
  float time = 1;  // seconds a point lives
  float minVertexDistance = 0.1f;
  float startWidth = 1;
  float endWidth = 0;
  Vec4 startColor{1};
  Vec4 endColor{1, 1, 1, 0};
  bool emitting = true;

  // Oldest first; the head of the trail is the object's current position.
  const std::vector<TrailPoint>& points() const { return points_; }
  int positionCount() const { return int(points_.size()); }
  void Clear() { points_.clear(); }

  // Width and colour of the point recorded at `recorded` (the head is age 0).
  float WidthAt(double recorded) const;
  Vec4 ColorAt(double recorded) const;

  void OnEnable() override { Clear(); }
  void LateUpdate() override;

 private:
  float AgeFraction(double recorded) const;
  std::vector<TrailPoint> points_;
};

}  // namespace engine
