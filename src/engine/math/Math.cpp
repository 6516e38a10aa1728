/*
 * Stateless helpers for stepping, angles, rotations and vectors on top of GLM. The angle functions
 * build on Repeat, which folds a value into one turn, and on DeltaAngle, which picks the shorter
 * way round. Euler composes three AngleAxis turns and EulerAngles takes them apart again, so their
 * orders must change together.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta) {
  Vec3 d = target - current;
  float dist = glm::length(d);
  // The zero test matters when the step is negative: equal points would otherwise divide by zero.
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + d / dist * maxDistanceDelta;
}

// floor makes negatives wrap upwards: -30 with length 360 gives -30 + 360 = 330. Rounding can
// still yield length itself.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

// From 350 to 10 the difference -340 repeats to 20; from 10 to 350 it is 340, which becomes -20.
float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // Aims at current + d, not target, to go the short way: 350 towards 10 by 5 gives 355.
  return MoveTowards(current, current + d, maxDelta);
}

float WrapAngle(float degrees) {
  float a = Repeat(degrees, 360.0f);
  return a > 180.0f ? a - 360.0f : a;
}

// Wrapping first lets 350 count as -10, which lies inside [-30, 30] instead of being cut to 30.
float ClampAngle(float degrees, float min, float max) { return Clamp(WrapAngle(degrees), min, max); }

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis)); }

Quat Euler(float xDeg, float yDeg, float zDeg) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(yDeg, kUp) * AngleAxis(xDeg, kRight) * AngleAxis(zDeg, kForward);
}

Vec3 EulerAngles(const Quat& qIn) {
  Quat q = glm::normalize(qIn);
  // Rotation matrix of q = Ry * Rx * Rz; m[col][row] in GLM.
  glm::mat3 m = glm::mat3_cast(q);
  // Element (row 1, col 2) = -sin(x).
  float sx = Clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Both atan2 arguments carry the factor cos(x), which cancels until x comes within about 0.8
  // degrees of straight up or down.
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold z into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  // Repeat may return exactly 360, which is turned into 0.
  auto deg = [](float r) { return Repeat(r * kRad2Deg, 360.0f) >= 360.0f ? 0.0f : Repeat(r * kRad2Deg, 360.0f); };
  return {deg(x), deg(y), deg(z)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = Normalized(forward);
  if (glm::length(f) < kEpsilon) return kIdentity;
  // The operand order sets the handedness: up (0,1,0) and forward (0,0,1) give right (1,0,0).
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < kEpsilon) {
    // Forward is along up: pick any right that is perpendicular.
    r = glm::cross(std::fabs(f.y) < 0.99f ? kUp : kForward, f);
  }
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence the absolute value; the dot product is the cosine of
  // half the angle.
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(const Vec3& a, const Vec3& b) {
  float la = glm::length(a), lb = glm::length(b);
  if (la < kEpsilon || lb < kEpsilon) return 0.0f;
  return std::acos(Clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  float a = Angle(from, to);
  return glm::dot(axis, glm::cross(from, to)) < 0 ? -a : a;
}

Vec3 Slerp(const Vec3& a, const Vec3& b, float t) {
  t = Clamp01(t);
  float la = glm::length(a), lb = glm::length(b);
  if (la < kEpsilon || lb < kEpsilon) return Lerp(a, b, t);
  Vec3 na = a / la, nb = b / lb;
  float dot = Clamp(glm::dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(dot) * t;
  // The part of nb perpendicular to na; turning from na towards it by theta stays in their plane,
  // while the length is blended separately.
  Vec3 rel = nb - na * dot;
  // Parallel or opposite vectors define no plane to turn in, so a straight blend is used.
  if (glm::length(rel) < kEpsilon) return Lerp(a, b, t);
  rel = glm::normalize(rel);
  return (na * std::cos(theta) + rel * std::sin(theta)) * LerpUnclamped(la, lb, t);
}

Vec3 Normalized(const Vec3& v) {
  float l = glm::length(v);
  return l > kEpsilon ? v / l : Vec3(0);
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
  float l = glm::length(v);
  return l > maxLength && l > 0 ? v * (maxLength / l) : v;
}

}  // namespace engine::math
