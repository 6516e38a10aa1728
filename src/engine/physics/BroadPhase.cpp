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

bool Before(const auto& a, const auto& b) { return a.min < b.min || (a.min == b.min && a.index < b.index); }

}  // namespace

// All that matters for the result is that it never decreases along the axis.
int32_t BroadPhase::Slabs::Of(float v) const {
  const float c = std::clamp((v - origin) * inverseWidth, 0.0f, float(count - 1));
  return int32_t(c);  // c >= 0: truncation is the floor
}

const std::vector<BroadPhase::Pair>& BroadPhase::FindPairs(const std::vector<Aabb>& boxes) {
  return Find(boxes, nullptr, nullptr);
}

const std::vector<BroadPhase::Pair>& BroadPhase::FindPairs(const std::vector<Aabb>& boxes,
                                                           const std::vector<uint8_t>& active,
                                                           const std::vector<uint64_t>& keys) {
  return Find(boxes, active.size() == boxes.size() ? active.data() : nullptr,
              keys.size() == boxes.size() ? keys.data() : nullptr);
}

// Sweep along the axis with the widest spread of centres (their standard deviation: a few
// far-flung boxes, a bullet up the field or a piece of debris, must not swing it): fewest false
// candidates. The axis changes only for a clearly wider spread, so the kept order stays useful
// (a change of axis sorts every box anew). The slabs go across
// the wider of the two others, three usual sizes wide (the median largest extent of up to 63
// boxes spread over the list: a boundary round the whole play area does not move a median).
void BroadPhase::Replan(const std::vector<Aabb>& boxes, const Measures& m) {
  Vec3 spread(0);
  if (m.finite > 0) {
    const Vec3 mean = m.sum / float(m.finite);
    spread = glm::sqrt(glm::max(m.sumSquares / float(m.finite) - mean * mean, Vec3(0)));
  }
  const int widest = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  Plan p;
  p.axis = !plan_.made || At(spread, widest) > At(spread, plan_.axis) * 1.25f ? widest : plan_.axis;
  const int other1 = (p.axis + 1) % 3, other2 = (p.axis + 2) % 3;
  p.across = At(spread, other1) >= At(spread, other2) ? other1 : other2;
  p.third = p.across == other1 ? other2 : other1;

  std::array<float, 63> sample;
  size_t count = 0;
  const size_t step = std::max<size_t>(1, boxes.size() / sample.size());
  for (size_t i = 0; i < boxes.size() && count < sample.size(); i += step)
    if (Finite(boxes[i])) sample[count++] = std::max(LargestExtent(boxes[i]), 0.0f);
  float usual = 0;
  if (count > 0) {
    std::nth_element(sample.begin(), sample.begin() + count / 2, sample.begin() + count);
    usual = sample[count / 2];
  }
  p.slabs.origin = m.finite > 0 ? At(m.corner, p.across) : 0;
  p.slabs.inverseWidth = usual > 1e-6f && std::isfinite(usual) ? 1 / (3 * usual) : 1.0f;
  const float reach = (At(m.hi, p.across) - p.slabs.origin) * p.slabs.inverseWidth + 2;
  p.slabs.count = int32_t(std::clamp(reach, 1.0f, float(2 * boxes.size() + 16)));
  p.made = true;
  plan_ = p;
}

const std::vector<BroadPhase::Pair>& BroadPhase::Find(const std::vector<Aabb>& boxes, const uint8_t* active,
                                                      const uint64_t* keys) {
  pairs_.clear();
  found_.clear();
  const size_t n = boxes.size();
  if (n < 2) {
    sorted_.clear();
    rank_.clear();
    lastKeys_.clear();
    return pairs_;
  }
  if (!plan_.made) {
    Measures m;
    for (const Aabb& b : boxes)
      if (Finite(b)) {
        m.hi = glm::max(m.hi, (b.min + b.max) * 0.5f);
        m.corner = glm::min(m.corner, b.min);
        m.sum += (b.min + b.max) * 0.5f;
        m.sumSquares += (b.min + b.max) * (b.min + b.max) * 0.25f;
        ++m.finite;
      }
    Replan(boxes, m);
  }
  Plan plan = plan_;
  plan.slabs.count = std::min(plan.slabs.count, int32_t(2 * n + 16));  // the list may have shrunk
  const int axis = plan.axis, across = plan.across, third = plan.third;

  // One pass over the boxes: each one's entry, whether it is set apart (broken coordinates, or
  // over many slabs), and the measures for the next plan. When the last order was along the same
  // axis, a box found at its place there (the same key) goes back to it; the boxes read one
  // after another. The others (new, or moved to another index, as a list with swap-removal
  // does) are sorted on their own and merged in once the kept order is repaired.
  const bool repair = axis == sortedAxis_ && !sorted_.empty();
  if (!repair) sorted_.clear();
  // A box's last place (rank_, by its index in the last call) may be stale (it was set apart
  // since, or is new): the key tells. Keys that rise with the index (a list kept in the order
  // boxes came, with some gone and some new) find their last index by walking the last call's
  // keys alongside, so a box that moved down the list keeps its place too.
  bool ascending = keys != nullptr;
  for (size_t i = 1; ascending && i < n; ++i) ascending = keys[i - 1] < keys[i];
  size_t walk = 0;
  kept_.resize(sorted_.size(), 0);
  const uint32_t call = ++call_;
  size_t keptCount = 0;
  apart_.assign(n, 0);
  aside_.clear();
  arrived_.clear();
  Measures m;
  for (uint32_t i = 0; i < n; ++i) {
    const Aabb& b = boxes[i];
    Entry e{At(b.min, axis),
            At(b.max, axis),
            At(b.min, across),
            At(b.max, across),
            At(b.min, third),
            At(b.max, third),
            i,
            0,
            0,
            uint32_t(keys ? keys[i] : i)};
    const bool finite = Finite(b);
    // Every box counts in the spread (which boxes sit at every eighth place changes from step
    // to step, and the axis with them); every eighth is enough for the corner and the highest
    // centre, which only place the slabs roughly (the first finite box always is).
    if (finite) {
      const Vec3 c = (b.min + b.max) * 0.5f;
      m.sum += c;
      m.sumSquares += c * c;
      ++m.finite;
      if (i % 8 == 0 || m.finite == 1) {
        m.hi = glm::max(m.hi, c);
        m.corner = glm::min(m.corner, b.min);
      }
    }
    e.firstSlab = plan.slabs.Of(e.acrossMin);
    e.lastSlab = plan.slabs.Of(e.acrossMax);
    if (!finite || e.lastSlab - e.firstSlab >= kMaxSlabsPerBox) {
      apart_[i] = 1;
      aside_.push_back(i);
      continue;
    }
    uint32_t last = i;
    if (ascending) {
      while (walk < lastKeys_.size() && lastKeys_[walk] < keys[i]) ++walk;
      last = walk < lastKeys_.size() && lastKeys_[walk] == keys[i] ? uint32_t(walk) : UINT32_MAX;
    }
    const uint32_t place = repair && last < rank_.size() ? rank_[last] : UINT32_MAX;
    if (place < sorted_.size() && sorted_[place].key == e.key && kept_[place] != call) {
      sorted_[place] = e;
      kept_[place] = call;
      ++keptCount;
    } else {
      arrived_.push_back(e);
    }
  }
  auto before = [](const Entry& a, const Entry& b) { return Before(a, b); };
  if (keptCount != sorted_.size()) {
    size_t k = 0;
    std::erase_if(sorted_, [&](const Entry&) { return kept_[k++] != call; });
  }
  for (size_t i = 1; i < sorted_.size(); ++i) {
    const Entry e = sorted_[i];
    size_t j = i;
    for (; j > 0 && Before(e, sorted_[j - 1]); --j) sorted_[j] = sorted_[j - 1];
    sorted_[j] = e;
  }
  if (!arrived_.empty()) {
    std::sort(arrived_.begin(), arrived_.end(), before);
    merged_.resize(sorted_.size() + arrived_.size());
    std::merge(sorted_.begin(), sorted_.end(), arrived_.begin(), arrived_.end(), merged_.begin(), before);
    sorted_.swap(merged_);
  }
  sortedAxis_ = axis;
  rank_.assign(n, UINT32_MAX);
  for (uint32_t k = 0; k < sorted_.size(); ++k) rank_[sorted_[k].index] = k;
  if (ascending)
    lastKeys_.assign(keys, keys + n);
  else
    lastKeys_.clear();
  const std::vector<uint8_t>& apart = apart_;

  // Dealt into the slabs in sweep order, the active boxes and the others apart: each slab's two
  // runs stay sorted.
  const Slabs& slabs = plan.slabs;
  const size_t slabCount = size_t(slabs.count);
  slabStart_.assign(2 * slabCount + 1, 0);  // slab s: its active run, then its other run
  for (const Entry& e : sorted_) {
    const size_t run = active && !active[e.index] ? 1 : 0;
    for (int32_t s = e.firstSlab; s <= e.lastSlab; ++s) ++slabStart_[2 * size_t(s) + run + 1];
  }
  for (size_t r = 0; r < 2 * slabCount; ++r) slabStart_[r + 1] += slabStart_[r];
  slabbed_.resize(slabStart_.back());
  fill_.assign(slabStart_.begin(), slabStart_.end() - 1);
  for (const Entry& e : sorted_) {
    const size_t run = active && !active[e.index] ? 1 : 0;
    for (int32_t s = e.firstSlab; s <= e.lastSlab; ++s) slabbed_[fill_[2 * size_t(s) + run]++] = e;
  }

  // Each slab swept once. Sorted by the lower end along the sweep axis, a later box overlaps
  // along it as long as its lower end is not past this box's upper end. Two boxes that are
  // both inactive are never compared: the active run is swept on its own, and each box of one
  // run meets the boxes of the other run that come after it.
  // When many candidates turned out pairs last time (a crowd where everything touches
  // something), without a branch on the outcome, which is then hard to predict: every
  // candidate is written at the end of found_, and the count moves past it only when it is a
  // pair. When few do (a sparse scene), a candidate is written only when it is one, a branch
  // that is then nearly always right. found_ is kept longer than the count (a predictable check
  // a candidate), and cut to it after the sweeps.
  size_t count = 0, candidates = 0;
  const bool dense = dense_;
  found_.resize(std::max<size_t>(found_.capacity(), 256));
  auto meet = [&](const Entry& a, const Entry& b, int32_t s) {
    if (count == found_.size()) found_.resize(2 * count);
    ++candidates;
    const bool overlap = (a.acrossMin <= b.acrossMax) & (b.acrossMin <= a.acrossMax) & (a.thirdMin <= b.thirdMax) &
                         (b.thirdMin <= a.thirdMax);
    // Boxes sharing several slabs meet in each; the slab of the lower end of their common part
    // reports them.
    const bool pair = overlap & (std::max(a.firstSlab, b.firstSlab) == s);
    if (dense) {
      found_[count] = {std::min(a.index, b.index), std::max(a.index, b.index)};
      count += size_t(pair);
    } else if (pair) {
      found_[count++] = {std::min(a.index, b.index), std::max(a.index, b.index)};
    }
  };
  // Each box of [first, last) against the boxes of [other, otherEnd) that come after it.
  auto sweepAcross = [&](uint32_t first, uint32_t last, uint32_t other, uint32_t otherEnd, int32_t s) {
    uint32_t start = other;
    for (uint32_t p = first; p < last && start < otherEnd; ++p) {
      const Entry& a = slabbed_[p];
      while (start < otherEnd && Before(slabbed_[start], a)) ++start;
      for (uint32_t q = start; q < otherEnd && slabbed_[q].min <= a.max; ++q) meet(a, slabbed_[q], s);
    }
  };
  for (int32_t s = 0; s < slabs.count; ++s) {
    const uint32_t activeBegin = slabStart_[2 * size_t(s)], activeEnd = slabStart_[2 * size_t(s) + 1];
    const uint32_t otherEnd = slabStart_[2 * size_t(s) + 2];
    for (uint32_t p = activeBegin; p < activeEnd; ++p) {
      const Entry& a = slabbed_[p];
      for (uint32_t q = p + 1; q < activeEnd && slabbed_[q].min <= a.max; ++q) meet(a, slabbed_[q], s);
    }
    if (activeBegin == activeEnd || activeEnd == otherEnd) continue;
    sweepAcross(activeBegin, activeEnd, activeEnd, otherEnd, s);
    sweepAcross(activeEnd, otherEnd, activeBegin, activeEnd, s);
  }

  found_.resize(count);
  dense_ = count * 4 > candidates;

  // The boxes set apart against every box (two of them once, from the lower index); an
  // inactive one only against the active ones.
  if (!aside_.empty() && active) {
    activeIndices_.clear();
    for (uint32_t j = 0; j < n; ++j)
      if (active[j]) activeIndices_.push_back(j);
  }
  for (uint32_t l : aside_) {
    auto against = [&](uint32_t j) {
      if (j == l || (apart[j] && j < l)) return;
      if (boxes[l].Overlaps(boxes[j])) found_.emplace_back(std::min(l, j), std::max(l, j));
    };
    if (active && !active[l]) {
      for (uint32_t j : activeIndices_) against(j);
    } else {
      for (uint32_t j = 0; j < n; ++j) against(j);
    }
  }

  Replan(boxes, m);
  SortPairs(n);
  return pairs_;
}

// Sorts the found pairs into pairs_: a few directly; many counted out by their second index,
// then (keeping that order within each first index) by their first.
void BroadPhase::SortPairs(size_t boxCount) {
  if (found_.size() * 8 < boxCount) {
    pairs_ = found_;
    std::sort(pairs_.begin(), pairs_.end());
    return;
  }
  auto countOut = [&](const std::vector<Pair>& from, std::vector<Pair>& to, auto indexOf) {
    firstCount_.assign(boxCount + 1, 0);
    for (const Pair& p : from) ++firstCount_[indexOf(p) + 1];
    for (size_t i = 0; i < boxCount; ++i) firstCount_[i + 1] += firstCount_[i];
    to.resize(from.size());
    for (const Pair& p : from) to[firstCount_[indexOf(p)]++] = p;
  };
  countOut(found_, bySecond_, [](const Pair& p) { return p.second; });
  countOut(bySecond_, pairs_, [](const Pair& p) { return p.first; });
}

}  // namespace engine
