// The broad phase against the plain answer (every pair tested), on scenes that stress its
// bookkeeping: moving crowds (the kept order repaired), boxes of very different sizes (slabs,
// boxes set apart), touching edges, flat and point boxes, far-off and broken coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

#include "engine/physics/BroadPhase.h"

namespace {

using engine::Aabb;
using engine::BroadPhase;
using engine::Vec3;

std::vector<BroadPhase::Pair> Brute(const std::vector<Aabb>& boxes, const std::vector<uint8_t>* active = nullptr) {
  std::vector<BroadPhase::Pair> out;
  for (uint32_t i = 0; i < boxes.size(); ++i)
    for (uint32_t j = i + 1; j < boxes.size(); ++j) {
      if (active && !(*active)[i] && !(*active)[j]) continue;
      if (boxes[i].Overlaps(boxes[j])) out.emplace_back(i, j);
    }
  return out;
}

struct Scene {
  const char* name;
  int count;
  float half;              // play area half-size
  float minSize, maxSize;  // half extents
  float flat;              // y extent of the area relative to the others (the game is flat)
  int giants;              // boxes as large as the whole area
  friend void PrintTo(const Scene& scene, std::ostream* os) { *os << scene.name; }
};

class BroadPhaseTest : public testing::TestWithParam<Scene> {};

TEST_P(BroadPhaseTest, FindsExactlyTheOverlappingPairsWhileThingsMove) {
  const Scene s = GetParam();
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(-1, 1), size(s.minSize, s.maxSize);
  std::vector<Vec3> at(size_t(s.count)), speed(size_t(s.count)), half(size_t(s.count));
  for (int i = 0; i < s.count; ++i) {
    at[size_t(i)] = Vec3(unit(rng), unit(rng) * s.flat, unit(rng)) * s.half;
    speed[size_t(i)] = Vec3(unit(rng), unit(rng) * s.flat, unit(rng)) * 2.0f;
    half[size_t(i)] = i < s.giants ? Vec3(s.half * 1.2f) : Vec3(size(rng), size(rng), size(rng));
  }
  BroadPhase broad;
  std::vector<Aabb> boxes(size_t(s.count));
  std::vector<uint8_t> active(size_t(s.count));
  for (int step = 0; step < 40; ++step) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      at[i] += speed[i] * 0.1f;
      // Snapped to a coarse grid now and then, so edges touch exactly.
      const Vec3 p = step % 5 == 0 ? glm::round(at[i] * 4.0f) / 4.0f : at[i];
      const Vec3 h = step % 5 == 0 ? glm::round(half[i] * 4.0f) / 4.0f : half[i];
      boxes[i] = {p - h, p + h};
      active[i] = (i + size_t(step)) % 3 != 0;
    }
    ASSERT_EQ(broad.FindPairs(boxes), Brute(boxes)) << s.name << " step " << step;
    ASSERT_EQ(broad.FindPairs(boxes, active), Brute(boxes, &active)) << s.name << " step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, BroadPhaseTest,
                         testing::Values(Scene{"sparse", 300, 60, 0.2f, 1.0f, 1, 0},
                                         Scene{"crowd", 400, 12, 0.3f, 1.5f, 1, 0},
                                         Scene{"flat play field", 500, 40, 0.2f, 2.0f, 0.05f, 2},
                                         Scene{"mixed sizes", 200, 30, 0.05f, 12.0f, 1, 1},
                                         Scene{"slivers to long bars", 400, 25, 0.02f, 7.0f, 0.05f, 0},
                                         Scene{"points", 150, 3, 0, 0, 1, 0}, Scene{"two", 2, 1, 0.5f, 0.5f, 1, 0}),
                         [](const testing::TestParamInfo<Scene>& param) {
                           std::string name = param.param.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

// Volumes kept in a list: one leaving takes the last one's place and newcomers go at the end,
// named by a key that follows the volume or by nothing but their index; or, as the physics
// keeps them, in the order of their keys, leaving from the middle and coming back to their place.
TEST(BroadPhase, BoxesComingGoingAndChangingPlacesKeepTheAnswerExact) {
  enum class List { SwapNamed, SwapByIndex, InKeyOrder };
  for (const List list : {List::SwapNamed, List::SwapByIndex, List::InKeyOrder}) {
    const bool named = list != List::SwapByIndex;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(-1, 1);
    struct Body {
      uint64_t key;
      Vec3 at, speed;
      float half;
    };
    std::vector<Body> bodies, away;
    uint64_t nextKey = 1;
    auto add = [&] {
      bodies.push_back({nextKey++, Vec3(unit(rng), unit(rng), unit(rng)) * 20.0f, Vec3(unit(rng), unit(rng), unit(rng)),
                        0.5f + unit(rng) * 0.4f});
    };
    for (int i = 0; i < 300; ++i) add();
    BroadPhase broad;
    for (int step = 0; step < 60; ++step) {
      for (int k = 0; k < 8; ++k) {
        const size_t gone = size_t(rng() % bodies.size());
        if (list == List::InKeyOrder) {
          away.push_back(bodies[gone]);
          bodies.erase(bodies.begin() + long(gone));
        } else {
          bodies[gone] = bodies.back();
          bodies.pop_back();
        }
      }
      const int arriving = int(rng() % 17);  // as many as leave, on average
      for (int k = 0; k < arriving; ++k) add();
      // Some of those that left come back under their old key.
      for (int k = 0; list == List::InKeyOrder && k < 4 && !away.empty(); ++k) {
        const Body back = away[rng() % away.size()];
        std::erase_if(away, [&](const Body& b) { return b.key == back.key; });
        bodies.insert(std::lower_bound(bodies.begin(), bodies.end(), back,
                                       [](const Body& a, const Body& b) { return a.key < b.key; }),
                      back);
      }
      std::vector<Aabb> boxes;
      std::vector<uint8_t> active;
      std::vector<uint64_t> keys;
      for (Body& b : bodies) {
        b.at += b.speed * 0.2f;
        boxes.push_back({b.at - Vec3(b.half), b.at + Vec3(b.half)});
        active.push_back(b.key % 4 != 0);
        keys.push_back(b.key);
      }
      ASSERT_EQ(named ? broad.FindPairs(boxes, active, keys) : broad.FindPairs(boxes, active), Brute(boxes, &active))
          << "list kept as " << int(list) << ", step " << step;
    }
  }
}

TEST(BroadPhase, BoxesWithBrokenOrFarOffCoordinatesMeetOnlyWhatTheyTouch) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<Aabb> boxes = {
      {{0, 0, 0}, {1, 1, 1}},
      {{0.5f, 0.5f, 0.5f}, {2, 2, 2}},
      {{nan, 0, 0}, {1, 1, 1}},               // undefined: meets nothing
      {{-inf, -inf, -inf}, {inf, inf, inf}},  // everywhere
      {{1e30f, 0, 0}, {1.1e30f, 1, 1}},       // very far off
      {{1e30f, 0, 0}, {1.2e30f, 1, 1}},
      {{3e38f, 3e38f, 3e38f}, {3.4e38f, 3.4e38f, 3.4e38f}},  // its coordinates' sum overflows
  };
  BroadPhase broad;
  EXPECT_EQ(broad.FindPairs(boxes), Brute(boxes));
  boxes[2] = {{5, 5, 5}, {6, 6, 6}};  // the broken one mended: the kept order must follow
  EXPECT_EQ(broad.FindPairs(boxes), Brute(boxes));
  boxes.pop_back();
  EXPECT_EQ(broad.FindPairs(boxes), Brute(boxes));
  EXPECT_TRUE(broad.FindPairs({}).empty());
  EXPECT_TRUE(broad.FindPairs({{{0, 0, 0}, {1, 1, 1}}}).empty());
}

}  // namespace
