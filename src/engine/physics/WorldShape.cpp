#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vec3 ClosestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
  Vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // A segment with no length, such as a sphere's core, would divide by zero below.
  if (len2 <= math::kEpsilon) return a;
  float t = math::Clamp01(glm::dot(p - a, ab) / len2);
  return a + ab * t;
}

// Closest points c1 on p1..q1 and c2 on p2..q2 (the classic clamped solution).
void ClosestBetweenSegments(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1, Vec3& c2) {
  // s runs along the first segment and t along the second, both 0 to 1; a and e are squared
  // lengths, so a tiny one marks a segment that is really a point.
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0, t = 0;
  if (a <= math::kEpsilon && e <= math::kEpsilon) {
    s = t = 0;
  } else if (a <= math::kEpsilon) {
    t = math::Clamp01(f / e);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= math::kEpsilon) {
      s = math::Clamp01(-c / a);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // Parallel segments make denom vanish; any s will do then, so 0 is taken and t follows from
      // it.
      s = denom > math::kEpsilon ? math::Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // Once t is clamped, the s found for the unclamped t is stale and is solved again for that
      // end of the second segment.
      if (t < 0) {
        t = 0;
        s = math::Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = math::Clamp01((b - c) / a);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// Signed distance from p to a box (negative inside), with, when asked for, the nearest surface
// point and the outward normal there.
float BoxSignedDistance(const WorldShape& box, const Vec3& p, Vec3* surfacePoint, Vec3* normal) {
  const Vec3 rel = p - box.center;
  Vec3 local(0), clamped(0);
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    local[i] = glm::dot(rel, box.axes[size_t(i)]);
    clamped[i] = math::Clamp(local[i], -box.halfExtents[i], box.halfExtents[i]);
    if (clamped[i] != local[i]) inside = false;
  }
  auto toWorld = [&](const Vec3& l) { return box.center + box.axes[0] * l.x + box.axes[1] * l.y + box.axes[2] * l.z; };
  if (!inside) {
    const Vec3 surface = toWorld(clamped);
    Vec3 d = p - surface;
    float len = glm::length(d);
    if (surfacePoint) *surfacePoint = surface;
    if (normal) *normal = len > 0 ? d / len : box.axes[0];
    return len;
  }
  // Inside: leave through the nearest face.
  int best = 0;
  float bestPen = box.halfExtents[0] - std::fabs(local[0]);
  for (int i = 1; i < 3; ++i) {
    float pen = box.halfExtents[i] - std::fabs(local[i]);
    if (pen < bestPen) {
      bestPen = pen;
      best = i;
    }
  }
  if (surfacePoint || normal) {
    const float sign = local[best] < 0 ? -1.0f : 1.0f;
    if (normal) *normal = box.axes[size_t(best)] * sign;
    Vec3 onFace = local;
    onFace[best] = box.halfExtents[best] * sign;
    if (surfacePoint) *surfacePoint = toWorld(onFace);
  }
  return -bestPen;
}

// The gap between two rounded shapes, with their cores' nearest points and distance.
float RoundedGap(const WorldShape& a, const WorldShape& b, Vec3& ca, Vec3& cb, Vec3& d, float& len) {
  ClosestBetweenSegments(a.p0, a.p1, b.p0, b.p1, ca, cb);
  d = cb - ca;
  len = glm::length(d);
  return len - a.radius - b.radius;
}

float RoundedVsRounded(const WorldShape& a, const WorldShape& b, ShapeContact& out) {
  Vec3 ca, cb, d;
  float len = 0;
  const float gap = RoundedGap(a, b, ca, cb, d, len);
  if (len > math::kEpsilon) {
    out.normal = d / len;
  } else {
    Vec3 centres = (b.p0 + b.p1) * 0.5f - (a.p0 + a.p1) * 0.5f;
    out.normal = glm::length(centres) > math::kEpsilon ? glm::normalize(centres) : math::kUp;
  }
  out.depth = -gap;
  out.point = ((ca + out.normal * a.radius) + (cb - out.normal * b.radius)) * 0.5f;
  return gap;
}

// The point of rounded r's core segment deepest in (or nearest to) the box. The signed distance
// from a box is convex along a segment, so a ternary search finds it.
Vec3 DeepestCorePoint(const WorldShape& box, const WorldShape& r) {
  auto at = [&](float t) { return r.p0 + (r.p1 - r.p0) * t; };
  // Inside the box the distance can be flat along the segment; the small pull towards the
  // centre (still convex) settles on the middle of such a stretch, not on an edge of it.
  auto score = [&](float t) {
    const Vec3 p = at(t);
    return BoxSignedDistance(box, p, nullptr, nullptr) + 1e-4f * glm::dot(p - box.center, p - box.center);
  };
  float lo = 0, hi = 1;
  if (glm::dot(r.p1 - r.p0, r.p1 - r.p0) > math::kEpsilon) {
    for (int i = 0; i < 40; ++i) {
      float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
      if (score(m1) <= score(m2))
        hi = m2;
      else
        lo = m1;
    }
  }
  return at((lo + hi) * 0.5f);
}

// Box a against rounded b.
float BoxVsRounded(const WorldShape& box, const WorldShape& r, ShapeContact& out) {
  Vec3 surface, normal;
  const Vec3 core = DeepestCorePoint(box, r);
  const float sd = BoxSignedDistance(box, core, &surface, &normal);
  const float gap = sd - r.radius;
  out.normal = normal;  // from the box towards the rounded shape
  out.depth = -gap;
  out.point = (surface + (core - normal * r.radius)) * 0.5f;
  return gap;
}

// Separating axes: the largest gap along the boxes' face normals and edge crossings, and the
// axis it is found on (from a towards b).
float BoxVsBoxGap(const WorldShape& a, const WorldShape& b, Vec3& axisOut) {
  const Vec3 between = b.center - a.center;
  float bestGap = -1e30f;
  Vec3 bestAxis = math::kUp;
  auto test = [&](Vec3 axis, bool isEdge) {
    float len = glm::length(axis);
    if (len < 1e-5f) return;  // parallel edges give no axis
    axis /= len;
    float ra = 0, rb = 0;
    for (size_t i = 0; i < 3; ++i) {
      ra += a.halfExtents[int(i)] * std::fabs(glm::dot(a.axes[i], axis));
      rb += b.halfExtents[int(i)] * std::fabs(glm::dot(b.axes[i], axis));
    }
    float dist = glm::dot(between, axis);
    float gap = std::fabs(dist) - ra - rb;
    // Edge axes must win clearly so that resting faces keep a face normal.
    if (gap > bestGap + (isEdge ? 1e-4f : 0.0f)) {
      bestGap = gap;
      bestAxis = dist < 0 ? -axis : axis;
    }
  };
  for (size_t i = 0; i < 3; ++i) test(a.axes[i], false);
  for (size_t i = 0; i < 3; ++i) test(b.axes[i], false);
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j) test(glm::cross(a.axes[i], b.axes[j]), true);
  axisOut = bestAxis;
  return bestGap;
}

// A rounded shape whose segment is a point, with finite values.
bool FiniteSphere(const WorldShape& r) {
  const float sum = r.p0.x + r.p0.y + r.p0.z + r.radius;
  return r.p0 == r.p1 && sum - sum == 0;
}

// RoundedGap(a, b) <= 0 for two finite spheres, bit for bit: both segments are points, so the
// nearest points are the centres (give or take the sign of a zero, which a length ignores).
bool SpheresTouch(const WorldShape& a, const WorldShape& b) {
  return glm::length(b.p0 - a.p0) - a.radius - b.radius <= 0;
}

// A box lying along the world axes, with finite values: a bullet fired straight, a boundary.
bool Unturned(const WorldShape& box) {
  const float sum = box.center.x + box.center.y + box.center.z + box.halfExtents.x + box.halfExtents.y +
                    box.halfExtents.z;
  return box.axes[0] == math::kRight && box.axes[1] == math::kUp && box.axes[2] == math::kForward && sum - sum == 0;
}

// BoxVsBoxGap(a, b) <= 0 for two unturned boxes, bit for bit: along a world axis the projected
// half sizes are the half extents themselves, every edge crossing is a world axis again (or
// none) and never beats the face test along it, so the gap is the largest of the three face gaps,
// each worked out with the same operations.
bool UnturnedBoxesTouch(const WorldShape& a, const WorldShape& b) {
  const Vec3 between = b.center - a.center;
  float gap = -1e30f;
  for (int i = 0; i < 3; ++i) gap = std::max(gap, std::fabs(between[i]) - a.halfExtents[i] - b.halfExtents[i]);
  return gap <= 0;
}

// BoxSignedDistance(box, sphere's centre) - radius <= 0 for an unturned box and a finite sphere
// (rel: the centre from the box's, finite), bit for bit: along the world axes the centre's local
// coordinates are rel itself and the nearest surface point is the box's centre plus the clamped
// offset (give or take the sign of a zero, which lengths and magnitudes ignore).
bool UnturnedBoxTouchesSphere(const WorldShape& box, const WorldShape& sphere, const Vec3& rel) {
  Vec3 clamped(0);
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    clamped[i] = math::Clamp(rel[i], -box.halfExtents[i], box.halfExtents[i]);
    if (clamped[i] != rel[i]) inside = false;
  }
  if (!inside) return glm::length(sphere.p0 - (box.center + clamped)) - sphere.radius <= 0;
  float bestPen = box.halfExtents[0] - std::fabs(rel[0]);
  for (int i = 1; i < 3; ++i) bestPen = std::min(bestPen, box.halfExtents[i] - std::fabs(rel[i]));
  return -bestPen - sphere.radius <= 0;
}

float BoxVsBox(const WorldShape& a, const WorldShape& b, ShapeContact& out) {
  Vec3 bestAxis;
  const float bestGap = BoxVsBoxGap(a, b, bestAxis);
  // A point where they meet: alternate between the two boxes' nearest points.
  Vec3 p = a.ClosestPoint(b.center);
  Vec3 q = b.ClosestPoint(p);
  for (int i = 0; i < 3; ++i) {
    p = a.ClosestPoint(q);
    q = b.ClosestPoint(p);
  }
  out.point = (p + q) * 0.5f;
  out.normal = bestAxis;
  out.depth = -bestGap;
  return bestGap;
}

}  // namespace

WorldShape WorldShape::Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = center;
  // These stay unit length only if rotation is a unit quaternion, and the projections elsewhere
  // rely on that.
  s.axes = {rotation * math::kRight, rotation * math::kUp, rotation * math::kForward};
  // Clamping to -h..h and summing projected extents both need sizes that are not negative.
  s.halfExtents = glm::abs(halfExtents);
  return s;
}

WorldShape WorldShape::Sphere(const Vec3& center, float radius) { return Capsule(center, center, radius); }

WorldShape WorldShape::Capsule(const Vec3& p0, const Vec3& p1, float radius) {
  WorldShape s;
  s.kind = Kind::Rounded;
  s.p0 = p0;
  s.p1 = p1;
  s.center = (p0 + p1) * 0.5f;
  s.radius = std::fabs(radius);
  return s;
}

Aabb WorldShape::Bounds() const {
  if (kind == Kind::Rounded) return {glm::min(p0, p1) - Vec3(radius), glm::max(p0, p1) + Vec3(radius)};
  // Each axis adds its absolute share: a box with half extents of 1 turned 45 degrees about z
  // reaches 0.707 + 0.707 = 1.414 along x.
  Vec3 extent =
      glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y + glm::abs(axes[2]) * halfExtents.z;
  return {center - extent, center + extent};
}

Vec3 WorldShape::ClosestPoint(const Vec3& p) const {
  if (kind == Kind::Rounded) {
    Vec3 c = ClosestOnSegment(p0, p1, p);
    Vec3 d = p - c;
    float len = glm::length(d);
    // Returning p here also keeps len above zero in the division, as the radius is never negative
    // when built by Capsule.
    return len <= radius ? p : c + d * (radius / len);
  }
  Vec3 rel = p - center, out = center;
  for (size_t i = 0; i < 3; ++i)
    out += axes[i] * math::Clamp(glm::dot(rel, axes[i]), -halfExtents[int(i)], halfExtents[int(i)]);
  return out;
}

WorldShape WorldShape::Moved(const Vec3& delta) const {
  WorldShape s = *this;
  // Both kinds' points are shifted, so no check of kind is needed; axes and sizes do not change.
  s.center += delta;
  s.p0 += delta;
  s.p1 += delta;
  return s;
}

bool Touching(const WorldShape& a, const WorldShape& b) {
  using K = WorldShape::Kind;
  if (a.kind == K::Rounded && b.kind == K::Rounded) {
    if (FiniteSphere(a) && FiniteSphere(b)) return SpheresTouch(a, b);
    Vec3 ca, cb, d;
    float len = 0;
    return RoundedGap(a, b, ca, cb, d, len) <= 0;
  }
  if (a.kind == K::Box && b.kind == K::Box) {
    if (Unturned(a) && Unturned(b)) return UnturnedBoxesTouch(a, b);
    Vec3 axis;
    return BoxVsBoxGap(a, b, axis) <= 0;
  }
  const WorldShape& box = a.kind == K::Box ? a : b;
  const WorldShape& rounded = a.kind == K::Box ? b : a;
  if (Unturned(box) && FiniteSphere(rounded)) {
    const Vec3 rel = rounded.p0 - box.center;
    const float sum = rel.x + rel.y + rel.z;
    if (sum - sum == 0) return UnturnedBoxTouchesSphere(box, rounded, rel);
  }
  return BoxSignedDistance(box, DeepestCorePoint(box, rounded), nullptr, nullptr) - rounded.radius <= 0;
}

float Separation(const WorldShape& a, const WorldShape& b, ShapeContact& contact) {
  using K = WorldShape::Kind;
  if (a.kind == K::Rounded && b.kind == K::Rounded) return RoundedVsRounded(a, b, contact);
  if (a.kind == K::Box && b.kind == K::Box) return BoxVsBox(a, b, contact);
  if (a.kind == K::Box) return BoxVsRounded(a, b, contact);
  // The routine wants the box first, so the arguments are swapped and the normal is turned back to
  // run from a to b; depth and point do not depend on the order.
  float gap = BoxVsRounded(b, a, contact);
  contact.normal = -contact.normal;
  return gap;
}

}  // namespace engine
