#pragma once
// Sort-and-sweep broad phase: the boxes are sorted along the axis on which they spread most
// and swept once; every pair whose boxes overlap on all three axes is reported, as (i, j) with
// i < j (indices into the given list), sorted.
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
  struct Entry {
    float min;
    float max;
    uint32_t index;
  };
  std::vector<Entry> sorted_;
  std::vector<Pair> pairs_;
};

}  // namespace engine
