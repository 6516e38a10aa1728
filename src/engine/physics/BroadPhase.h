#pragma once
// Broad phase: every pair of boxes that overlap on all three axes (touching counts), reported as
// (i, j) with i < j (indices into the given list) and sorted, so the narrow phase sees the pairs
// in one fixed order whatever the boxes' places.
//
// Sort and sweep in slabs: the boxes are kept sorted along the axis on which they spread most
// (between calls the last order is repaired by insertion sort, nearly free while things move a
// little per step; boxes new to it are sorted on their own and merged in), then dealt, in that
// order, into slabs across the second widest axis, so each slab's list comes out sorted too;
// each slab is swept once, and a pair in two slabs is reported only from the slab holding the
// lower end of their common part.
// A slab is a few boxes wide, so a sweep meets only the boxes near it on two axes, and the cost
// grows with the number of boxes and the pairs found rather than with the square of the count.
// A box spanning many slabs (a play-area boundary) is compared with every box instead; so is
// one with a coordinate that is not finite (it meets nothing). With boxes marked active, two
// inactive boxes are never compared at all (each slab keeps its active boxes and the others in
// two runs), so a crowd of volumes that cannot meet each other (effects without a body) costs
// only its meetings with the active ones.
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
  // The same without the pairs in which neither box is marked active (active[i] != 0): two
  // volumes that can never make a contact together are not worth reporting. keys (optional, one
  // per box, unique) name the boxes across calls, so that the kept order survives boxes coming,
  // going and changing places in the list; without them a box is known by its index.
  const std::vector<Pair>& FindPairs(const std::vector<Aabb>& boxes, const std::vector<uint8_t>& active,
                                     const std::vector<uint64_t>& keys = {});

  // A box over more slabs than this is compared with every box instead.
  static constexpr int32_t kMaxSlabsPerBox = 8;

 private:
  // One box as the sweep reads it: along the sweep axis, across the slabs and the third axis.
  struct Entry {
    float min, max, acrossMin, acrossMax, thirdMin, thirdMax;
    uint32_t index;
    int32_t firstSlab, lastSlab;  // the slabs it lies across (this call's plan)
    uint32_t key;                 // the box's name across calls (its low 32 bits: a clash only costs time)
  };
  // The slabs across one axis: slab k holds [origin + k * width, origin + (k + 1) * width),
  // everything below the first and above the last in those two.
  struct Slabs {
    float origin = 0, inverseWidth = 1;
    int32_t count = 1;
    int32_t Of(float v) const;
  };
  // Which axis is swept and which the slabs go across. Planned from the boxes of the last call
  // (the one pass over the boxes measures them for the next); any plan gives the same pairs.
  struct Plan {
    int axis = 0, across = 1, third = 2;
    Slabs slabs;
    bool made = false;
  };
  // What the pass over the boxes measures for the next plan.
  struct Measures {
    Vec3 hi{-1e30f}, corner{1e30f};  // the highest centre, the lowest corner
    Vec3 sum{0}, sumSquares{0};  // of the centres
    size_t finite = 0;
  };

  const std::vector<Pair>& Find(const std::vector<Aabb>& boxes, const uint8_t* active, const uint64_t* keys);
  void Replan(const std::vector<Aabb>& boxes, const Measures& m);
  void SortPairs(size_t boxCount);

  Plan plan_;
  int sortedAxis_ = -1;             // the axis sorted_ is sorted along
  std::vector<Entry> sorted_;       // the boxes not set apart, by their lower end along the axis
  std::vector<uint32_t> rank_;      // per box: its place in sorted_ (boxes not set apart)
  std::vector<uint64_t> lastKeys_;  // the last call's keys by index, when they rose with it
  std::vector<uint8_t> apart_;      // per box: compared with every box instead
  std::vector<uint32_t> aside_;
  std::vector<Entry> arrived_;  // boxes not in the kept order
  std::vector<uint32_t> kept_;  // per place in sorted_: the call that found its box there
  uint32_t call_ = 0;
  std::vector<Entry> merged_;
  std::vector<uint32_t> slabStart_;
  std::vector<uint32_t> activeIndices_;
  std::vector<Entry> slabbed_;
  std::vector<Pair> found_;
  bool dense_ = false;  // the last sweeps found a pair in more than a quarter of their candidates
  std::vector<uint32_t> firstCount_, fill_;
  std::vector<Pair> bySecond_;
  std::vector<Pair> pairs_;
};

}  // namespace engine
