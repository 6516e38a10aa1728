#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

// False for a box with an infinite or undefined coordinate (and, harmlessly, for one so far out
// that its coordinates' sum overflows: it is then compared with every box).
bool Finite(const Aabb& b) {
  const float sum = b.min.x + b.min.y + b.min.z + b.max.x + b.max.y + b.max.z;
  return sum - sum == 0;
}

float LargestExtent(const Aabb& b) { return std::max({b.max.x - b.min.x, b.max.y - b.min.y, b.max.z - b.min.z}); }

// One axis of a corner (glm's operator[] goes through a switch).
float At(const Vec3& v, int axis) { return glm::value_ptr(v)[axis]; }

// The slabs across one axis: slab k holds [origin + k * width, origin + (k + 1) * width), with
// everything below the first and above the last in those two. All that matters for the result
// is that Of never decreases along the axis.
struct Slabs {
  float origin = 0, inverseWidth = 1;
  int32_t count = 1;

  int32_t Of(float v) const {
    const float c = std::clamp((v - origin) * inverseWidth, 0.0f, float(count - 1));
    return int32_t(c);  // c >= 0: truncation is the floor
  }
};

// The boxes' usual size: the median largest extent of up to 63 of them, spread over the list (a
// boundary round the whole play area does not move a median).
float UsualSize(const std::vector<Aabb>& boxes, const std::vector<uint8_t>& apart) {
  std::array<float, 63> sample;
  size_t count = 0;
  const size_t step = std::max<size_t>(1, boxes.size() / sample.size());
  for (size_t i = 0; i < boxes.size() && count < sample.size(); i += step)
    if (!apart[i]) sample[count++] = std::max(LargestExtent(boxes[i]), 0.0f);
  if (count == 0) return 0;
  std::nth_element(sample.begin(), sample.begin() + count / 2, sample.begin() + count);
  return sample[count / 2];
}

}  // namespace

const std::vector<BroadPhase::Pair>& BroadPhase::FindPairs(const std::vector<Aabb>& boxes) {
  return Find(boxes, nullptr);
}

const std::vector<BroadPhase::Pair>& BroadPhase::FindPairs(const std::vector<Aabb>& boxes,
                                                           const std::vector<uint8_t>& active) {
  return Find(boxes, active.size() == boxes.size() ? active.data() : nullptr);
}

const std::vector<BroadPhase::Pair>& BroadPhase::Find(const std::vector<Aabb>& boxes, const uint8_t* active) {
  pairs_.clear();
  found_.clear();
  const size_t n = boxes.size();
  if (n < 2) {
    sorted_.clear();
    wasApart_.clear();
    return pairs_;
  }

  // The spread of the centres and the lowest corner of the finite boxes.
  apart_.assign(n, 0);
  Vec3 lo(1e30f), hi(-1e30f), corner(1e30f);
  size_t finite = 0;
  for (size_t i = 0; i < n; ++i) {
    const Aabb& b = boxes[i];
    if (!Finite(b)) {
      apart_[i] = 1;
      continue;
    }
    const Vec3 c = (b.min + b.max) * 0.5f;
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
    corner = glm::min(corner, b.min);
    ++finite;
  }

  // Sweep along the axis with the widest spread of centres: fewest false candidates. The axis
  // changes only for a clearly wider spread, so the kept order stays useful. The slabs go across
  // the wider of the two others, three usual sizes wide, at most a few more than the boxes.
  const Vec3 spread = finite > 0 ? hi - lo : Vec3(0);
  const int widest = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  const int axis = At(spread, widest) > At(spread, axis_) * 1.25f ? widest : axis_;
  const int other1 = (axis + 1) % 3, other2 = (axis + 2) % 3;
  const int across = At(spread, other1) >= At(spread, other2) ? other1 : other2;
  const int third = across == other1 ? other2 : other1;
  const float usual = UsualSize(boxes, apart_);
  Slabs slabs;
  slabs.origin = finite > 0 ? At(corner, across) : 0;
  slabs.inverseWidth = usual > 1e-6f && std::isfinite(usual) ? 1 / (3 * usual) : 1.0f;
  const float reach = (At(hi, across) - slabs.origin) * slabs.inverseWidth + 2;
  slabs.count = int32_t(std::clamp(reach, 1.0f, float(2 * n + 16)));

  // A box over many slabs is set apart.
  aside_.clear();
  for (uint32_t i = 0; i < n; ++i) {
    if (!apart_[i] && slabs.Of(At(boxes[i].max, across)) - slabs.Of(At(boxes[i].min, across)) >= kMaxSlabsPerBox)
      apart_[i] = 1;
    if (apart_[i]) aside_.push_back(i);
  }

  // The order along the sweep axis: the last one repaired when it held the same boxes along the
  // same axis (written in box order, so the boxes are read one after another), else sorted anew.
  auto entryOf = [&](uint32_t i) {
    const Aabb& b = boxes[i];
    return Entry{At(b.min, axis),  At(b.max, axis),  At(b.min, across), At(b.max, across),
                 At(b.min, third), At(b.max, third), i};
  };
  auto before = [](const Entry& a, const Entry& b) { return a.min < b.min || (a.min == b.min && a.index < b.index); };
  if (axis == axis_ && apart_ == wasApart_) {
    for (uint32_t i = 0; i < n; ++i)
      if (!apart_[i]) sorted_[rank_[i]] = entryOf(i);
    for (size_t i = 1; i < sorted_.size(); ++i) {
      const Entry e = sorted_[i];
      size_t j = i;
      for (; j > 0 && before(e, sorted_[j - 1]); --j) sorted_[j] = sorted_[j - 1];
      sorted_[j] = e;
    }
  } else {
    axis_ = axis;
    sorted_.clear();
    for (uint32_t i = 0; i < n; ++i)
      if (!apart_[i]) sorted_.push_back(entryOf(i));
    std::sort(sorted_.begin(), sorted_.end(), before);
  }
  rank_.resize(n);
  for (uint32_t k = 0; k < sorted_.size(); ++k) rank_[sorted_[k].index] = k;
  wasApart_.swap(apart_);
  const std::vector<uint8_t>& apart = wasApart_;

  // Dealt into the slabs in sweep order: each slab's run stays sorted.
  slabStart_.assign(size_t(slabs.count) + 1, 0);
  for (const Entry& e : sorted_)
    for (int32_t s = slabs.Of(e.acrossMin), last = slabs.Of(e.acrossMax); s <= last; ++s) ++slabStart_[size_t(s) + 1];
  for (int32_t s = 0; s < slabs.count; ++s) slabStart_[size_t(s) + 1] += slabStart_[size_t(s)];
  slabbed_.resize(slabStart_.back());
  fill_.assign(slabStart_.begin(), slabStart_.end() - 1);
  for (const Entry& e : sorted_)
    for (int32_t s = slabs.Of(e.acrossMin), last = slabs.Of(e.acrossMax); s <= last; ++s) slabbed_[fill_[size_t(s)]++] = e;

  // Each slab swept once. Sorted by the lower end along the sweep axis, a later box overlaps
  // along it as long as its lower end is not past this box's upper end.
  for (int32_t s = 0; s < slabs.count; ++s) {
    const uint32_t end = slabStart_[size_t(s) + 1];
    for (uint32_t p = slabStart_[size_t(s)]; p < end; ++p) {
      const Entry& a = slabbed_[p];
      for (uint32_t q = p + 1; q < end && slabbed_[q].min <= a.max; ++q) {
        const Entry& b = slabbed_[q];
        // Without short cuts: the outcome is hard to predict, a branch per axis costs more.
        const bool overlap = (a.acrossMin <= b.acrossMax) & (b.acrossMin <= a.acrossMax) & (a.thirdMin <= b.thirdMax) &
                             (b.thirdMin <= a.thirdMax);
        if (!overlap) continue;
        if (active && !active[a.index] && !active[b.index]) continue;
        // Boxes sharing several slabs meet in each; the slab of the lower end of their common
        // part reports them.
        if (slabs.Of(std::max(a.acrossMin, b.acrossMin)) != s) continue;
        found_.emplace_back(std::min(a.index, b.index), std::max(a.index, b.index));
      }
    }
  }

  // The boxes set apart against every box (two of them once, from the lower index).
  for (uint32_t l : aside_)
    for (uint32_t j = 0; j < n; ++j) {
      if (j == l || (apart[j] && j < l)) continue;
      if (active && !active[l] && !active[j]) continue;
      if (boxes[l].Overlaps(boxes[j])) found_.emplace_back(std::min(l, j), std::max(l, j));
    }

  SortPairs(n);
  return pairs_;
}

// Sorts the found pairs into pairs_: a few directly, many counted by their first index, then
// each first index's few partners in order.
void BroadPhase::SortPairs(size_t boxCount) {
  if (found_.size() * 8 < boxCount) {
    pairs_ = found_;
    std::sort(pairs_.begin(), pairs_.end());
    return;
  }
  firstCount_.assign(boxCount + 1, 0);
  for (const Pair& p : found_) ++firstCount_[p.first + 1];
  for (size_t i = 0; i < boxCount; ++i) firstCount_[i + 1] += firstCount_[i];
  pairs_.resize(found_.size());
  fill_.assign(firstCount_.begin(), firstCount_.end() - 1);
  for (const Pair& p : found_) pairs_[fill_[p.first]++] = p;
  for (size_t i = 0; i < boxCount; ++i) {
    const auto first = pairs_.begin() + firstCount_[i], last = pairs_.begin() + firstCount_[i + 1];
    if (last - first > 16) {
      std::sort(first, last);
      continue;
    }
    for (auto it = first; it != last; ++it)
      for (auto j = it; j != first && *j < *(j - 1); --j) std::iter_swap(j, j - 1);
  }
}

}  // namespace engine
