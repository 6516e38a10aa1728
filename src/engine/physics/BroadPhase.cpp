#include "engine/physics/BroadPhase.h"

#include <algorithm>

namespace engine {

void BroadPhase::Fill(Entry& e, const Aabb& box) const {
  const int a1 = (axis_ + 1) % 3, a2 = (axis_ + 2) % 3;
  e.min = box.min[axis_];
  e.max = box.max[axis_];
  e.min1 = box.min[a1];
  e.max1 = box.max[a1];
  e.min2 = box.min[a2];
  e.max2 = box.max[a2];
}

const std::vector<BroadPhase::Pair>& BroadPhase::FindPairs(const std::vector<Aabb>& boxes) {
  pairs_.clear();
  if (boxes.size() < 2) {
    sorted_.clear();
    return pairs_;
  }

  // Sweep along the axis with the widest spread of centres: fewest false candidates. The axis
  // changes only for a clearly wider spread, so the kept order stays useful.
  Vec3 lo(1e30f), hi(-1e30f);
  for (const Aabb& b : boxes) {
    Vec3 c = (b.min + b.max) * 0.5f;
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  const Vec3 spread = hi - lo;
  const int widest = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  const int axis = spread[widest] > spread[axis_] * 1.25f ? widest : axis_;

  auto before = [](const Entry& a, const Entry& b) { return a.min < b.min || (a.min == b.min && a.index < b.index); };
  if (axis == axis_ && sorted_.size() == boxes.size()) {
    for (Entry& e : sorted_) Fill(e, boxes[e.index]);
    for (size_t i = 1; i < sorted_.size(); ++i) {
      Entry e = sorted_[i];
      size_t j = i;
      for (; j > 0 && before(e, sorted_[j - 1]); --j) sorted_[j] = sorted_[j - 1];
      sorted_[j] = e;
    }
  } else {
    axis_ = axis;
    sorted_.resize(boxes.size());
    for (uint32_t i = 0; i < boxes.size(); ++i) {
      sorted_[i].index = i;
      Fill(sorted_[i], boxes[i]);
    }
    std::sort(sorted_.begin(), sorted_.end(), before);
  }

  const size_t n = sorted_.size();
  for (size_t i = 0; i < n; ++i) {
    const Entry& a = sorted_[i];
    for (size_t j = i + 1; j < n && sorted_[j].min <= a.max; ++j) {
      const Entry& b = sorted_[j];
      // Without short cuts: the outcome is hard to predict, a branch per axis costs more.
      const bool overlap = (a.min1 <= b.max1) & (b.min1 <= a.max1) & (a.min2 <= b.max2) & (b.min2 <= a.max2);
      if (overlap) pairs_.emplace_back(std::min(a.index, b.index), std::max(a.index, b.index));
    }
  }
  std::sort(pairs_.begin(), pairs_.end());
  return pairs_;
}

}  // namespace engine
