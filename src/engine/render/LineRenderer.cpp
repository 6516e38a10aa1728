/*
 * Stores a line's points and works out what drawing needs: world positions, and the width and
 * tinted colour along the line. Reads and writes of single points go through CheckIndex.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

// A negative count is taken as zero; points already within the new count keep their values.
void LineRenderer::SetPositionCount(int count) { positions_.resize(size_t(count < 0 ? 0 : count), Vec3(0)); }

bool LineRenderer::CheckIndex(int index, const char* what) const {
  if (index >= 0 && index < positionCount()) return true;
  log::Warning("LineRenderer on \"", gameObject().name(), "\": ", what, " point ", index, " of ", positionCount());
  return false;
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
  if (CheckIndex(index, "cannot set")) positions_[size_t(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  // A refused read yields the origin, so callers cannot tell it from a real point there.
  return CheckIndex(index, "cannot read") ? positions_[size_t(index)] : Vec3(0);
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions_;
  std::vector<Vec3> out;
  out.reserve(positions_.size());
  for (const Vec3& p : positions_) out.push_back(transform().TransformPoint(p));
  return out;
}

float LineRenderer::WidthAt(float t) const { return math::Lerp(startWidth, endWidth, t) * widthMultiplier; }

Vec4 LineRenderer::ColorAt(float t) const { return math::Lerp(startColor, endColor, t) * tint_; }

}  // namespace engine
