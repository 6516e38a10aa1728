/*
 * Ages trail points against the game clock, dropping old ones from the front and blending width
 * and colour by age.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void TrailRenderer::LateUpdate() {
  double now = GameTime().time;
  // Points are in time order, so the first one young enough ends the expired run; if none is, all
  // go.
  auto expired = std::find_if(points_.begin(), points_.end(), [&](const TrailPoint& p) { return now - p.time < time; });
  points_.erase(points_.begin(), expired);
  if (!emitting) return;
  Vec3 here = transform().position();
  if (points_.empty() || math::Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

float TrailRenderer::AgeFraction(double recorded) const {
  if (time <= 0) return 1;
  double now = GameTime().time;
  // With time at 2, a point recorded half a second ago gives 0.25.
  return math::Clamp01(float((now - recorded) / time));
}

float TrailRenderer::WidthAt(double recorded) const { return math::Lerp(startWidth, endWidth, AgeFraction(recorded)); }

Vec4 TrailRenderer::ColorAt(double recorded) const { return math::Lerp(startColor, endColor, AgeFraction(recorded)); }

}  // namespace engine
