#include "engine/physics/BroadPhase.h"

#include <algorithm>

namespace engine {

const std::vector<BroadPhase::Pair>& BroadPhase::FindPairs(const std::vector<Aabb>& boxes) {
  pairs_.clear();
  if (boxes.size() < 2) return pairs_;

  // Sweep along the axis with the widest spread of centres: fewest false candidates.
  Vec3 lo(1e30f), hi(-1e30f);
  for (const Aabb& b : boxes) {
    Vec3 c = (b.min + b.max) * 0.5f;
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  const Vec3 spread = hi - lo;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);

  sorted_.resize(boxes.size());
  for (uint32_t i = 0; i < boxes.size(); ++i) sorted_[i] = {boxes[i].min[axis], boxes[i].max[axis], i};
  std::sort(sorted_.begin(), sorted_.end(), [](const Entry& a, const Entry& b) {
    return a.min < b.min || (a.min == b.min && a.index < b.index);
  });

  for (size_t i = 0; i < sorted_.size(); ++i) {
    const Entry& a = sorted_[i];
    const Aabb& boxA = boxes[a.index];
    for (size_t j = i + 1; j < sorted_.size() && sorted_[j].min <= a.max; ++j) {
      const uint32_t b = sorted_[j].index;
      if (!boxA.Overlaps(boxes[b])) continue;
      pairs_.emplace_back(std::min(a.index, b), std::max(a.index, b));
    }
  }
  std::sort(pairs_.begin(), pairs_.end());
  return pairs_;
}

}  // namespace engine
