#pragma once
// Sort-and-sweep broad phase: the boxes are sorted along the axis on which they spread most
// and swept once; every pair whose boxes overlap on all three axes is reported, as (i, j) with
// i < j (indices into the given list), sorted. Between calls with the same number of boxes the
// last order is kept and repaired by insertion sort, which is nearly free while things move a
// little per step.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Aabb.h"

namespace engine {

class BroadPhase {
 public:
  using Pair = std::pair<uint32_t, uint32_t>;
  // The result stays valid until the next call.
  const std::vector<Pair>& FindPairs(const std::vector<Aabb>& boxes);

 private:
  // The sweep axis first, then the two others, so the inner loop reads one small record.
  struct Entry {
    float min, max;
    float min1, max1, min2, max2;
    uint32_t index;
  };
  void Fill(Entry& e, const Aabb& box) const;

  int axis_ = 0;
  std::vector<Entry> sorted_;
  std::vector<Pair> pairs_;
};

}  // namespace engine
