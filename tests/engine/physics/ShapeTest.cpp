// The narrow phase on world shapes: gaps (true distance or a lower bound of it) and normals.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/WorldShape.h"
#include "engine/random/Random.h"

using namespace engine;

namespace {

// Tests the shape functions directly, on shapes given in world space, with no engine or objects.
// The first test runs a table of pairs through Separation and Overlap and compares gap and normal.
// The second checks the boxes that Bounds puts around turned and rounded shapes.
struct Case {
  const char* name;
  WorldShape a, b;
  // Positive when apart, negative by the depth of the overlap when they meet.
  float gap;    // expected Separation(a, b)
  // Unit length. Swapping a and b turns it round, as the sphere-box row shows.
  Vec3 normal;  // expected normal, a towards b
};

const Quat kTurnY45 = math::Euler(0, 45, 0);

}  // namespace

TEST(ShapeTest, SeparationAndNormalForEachPairOfKinds) {
  // The last argument is half extents, so this box is 2 wide and its faces lie at ±1.
  const WorldShape unitBox = WorldShape::Box({0, 0, 0}, math::kIdentity, {1, 1, 1});
  // Gaps follow from the faces at ±1. The turned box reaches √2 towards the other, so 3 - 1 - √2 =
  // 0.586 is left. A sphere centred at z = 0.8 has to move 0.2 to the face and 0.5 more for its
  // radius, hence -0.7. The capsule at y = 0.7 has its underside at 0.45, 0.55 below the top face.
  const Case cases[] = {
      {"sphere-sphere apart", WorldShape::Sphere({}, 1), WorldShape::Sphere({3, 0, 0}, 1), 1, {1, 0, 0}},
      {"sphere-sphere overlap", WorldShape::Sphere({}, 1), WorldShape::Sphere({0, 1.5f, 0}, 1), -0.5f, {0, 1, 0}},
      {"box-sphere face", unitBox, WorldShape::Sphere({3, 0, 0}, 1), 1, {1, 0, 0}},
      {"sphere-box (flipped)", WorldShape::Sphere({3, 0, 0}, 1), unitBox, 1, {-1, 0, 0}},
      {"box-sphere corner", unitBox, WorldShape::Sphere({2, 2, 2}, 0.5f), std::sqrt(3.0f) - 0.5f,
       glm::normalize(Vec3(1))},
      {"sphere centre inside box", unitBox, WorldShape::Sphere({0, 0, 0.8f}, 0.5f), -0.7f, {0, 0, 1}},
      {"box-box apart", unitBox, WorldShape::Box({0, 0, 3}, math::kIdentity, {1, 1, 1}), 1, {0, 0, 1}},
      {"box-box turned corner",
       unitBox,
       WorldShape::Box({3, 0, 0}, kTurnY45, {1, 1, 1}),
       2 - std::sqrt(2.0f),
       {1, 0, 0}},
      {"box-box overlap", unitBox, WorldShape::Box({0, -1.5f, 0}, math::kIdentity, {1, 1, 1}), -0.5f, {0, -1, 0}},
      {"capsule-sphere cap",
       WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
       WorldShape::Sphere({0, 3, 0}, 0.5f),
       1,
       {0, 1, 0}},
      {"capsule-capsule crossed",
       WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
       WorldShape::Capsule({0, 2, -2}, {0, 2, 2}, 0.5f),
       1,
       {0, 1, 0}},
      {"box-capsule lying above", unitBox, WorldShape::Capsule({-5, 2, 0}, {5, 2, 0}, 0.5f), 0.5f, {0, 1, 0}},
      {"box-capsule through", unitBox, WorldShape::Capsule({-5, 0.7f, 0}, {5, 0.7f, 0}, 0.25f), -0.55f, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    // A new contact for each row, so a normal cannot carry over from the row before.
    ShapeContact contact;
    EXPECT_NEAR(Separation(c.a, c.b, contact), c.gap, 1e-4) << c.name;
    EXPECT_NEAR(glm::distance(contact.normal, c.normal), 0, 1e-3) << c.name;
    // Overlap must agree with the sign of the gap.
    EXPECT_EQ(Overlap(c.a, c.b, contact), c.gap <= 0) << c.name;
  }
}

TEST(ShapeTest, BoundsCoverTurnedAndRoundedShapes) {
  Aabb turned = WorldShape::Box({1, 0, 0}, math::Euler(0, 45, 0), {1, 1, 1}).Bounds();
  // A turn of 45 degrees widens the box from 1 to √2 on each side of its centre at x = 1.
  EXPECT_NEAR(turned.max.x, 1 + std::sqrt(2.0f), 1e-5);
  EXPECT_NEAR(turned.max.y, 1, 1e-5);
  Aabb capsule = WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f).Bounds();
  // The segment's ends grown by the radius on every axis.
  EXPECT_EQ(capsule.min, Vec3(-0.5f, -1.5f, -0.5f));
  EXPECT_EQ(capsule.max, Vec3(0.5f, 1.5f, 0.5f));
}

TEST(ShapeTest, TouchingGivesTheSameAnswerAsOverlapForEveryPairOfKinds) {
  // Shapes of every kind, turned and placed at random around the edge of touching (and some
  // exactly touching): the cheap answer must be the full one's, case for case.
  Random random(7);
  auto shape = [&](int kind) {
    const Vec3 at(random.Range(-2.0f, 2.0f), random.Range(-2.0f, 2.0f), random.Range(-2.0f, 2.0f));
    const Quat turn = math::Euler(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f));
    switch (kind) {
      case 0: return WorldShape::Sphere(at, random.Range(0.1f, 1.5f));
      case 1: return WorldShape::Capsule(at, at + turn * Vec3(0, random.Range(0.5f, 2.0f), 0), random.Range(0.1f, 1.0f));
      case 2: return WorldShape::Box(at, turn, Vec3(random.Range(0.1f, 1.5f), random.Range(0.1f, 1.5f), random.Range(0.1f, 1.5f)));
      default: return WorldShape::Box(at, math::kIdentity, Vec3(random.Range(0.1f, 1.5f)));
    }
  };
  int touching = 0, apart = 0;
  for (int i = 0; i < 4000; ++i) {
    const WorldShape a = shape(i % 4), b = shape((i / 4) % 4);
    ShapeContact contact;
    const bool overlap = Overlap(a, b, contact);
    ASSERT_EQ(Touching(a, b), overlap) << "pair " << i << " kinds " << i % 4 << " and " << (i / 4) % 4;
    (overlap ? touching : apart)++;
  }
  // Exactly touching spheres and face-to-face boxes.
  const WorldShape s1 = WorldShape::Sphere({0, 0, 0}, 1), s2 = WorldShape::Sphere({2, 0, 0}, 1);
  const WorldShape b1 = WorldShape::Box({0, 0, 0}, math::kIdentity, {1, 1, 1}),
                   b2 = WorldShape::Box({2, 0, 0}, math::kIdentity, {1, 1, 1});
  EXPECT_TRUE(Touching(s1, s2));
  EXPECT_TRUE(Touching(b1, b2));
  EXPECT_FALSE(Touching(b1, WorldShape::Box({2.01f, 0, 0}, math::kIdentity, {1, 1, 1})));
  // Unturned boxes a float's width either side of touching, far out and on every axis, and one
  // deep inside a wide one (a bullet in a boundary): the quick answer for boxes along the world
  // axes must still be the full one's.
  for (const float base : {0.0f, 1000.0f, -40000.0f})
    for (int axis = 0; axis < 3; ++axis)
      for (const float step : {-1.0f, 0.0f, 1.0f}) {
        Vec3 from(base), to(base);
        const float touchAt = base + (axis == 1 ? 3.0f : 5.0f);  // the half sizes' sum along it
        to[axis] = step < 0 ? std::nextafter(touchAt, -1e9f) : step > 0 ? std::nextafter(touchAt, 1e9f) : touchAt;
        const WorldShape x = WorldShape::Box(from, math::kIdentity, {2, 2, 2});
        const WorldShape y = WorldShape::Box(to, math::kIdentity, {3, 1, 3});
        ShapeContact contact;
        EXPECT_EQ(Touching(x, y), Overlap(x, y, contact)) << base << " axis " << axis << " step " << step;
        EXPECT_EQ(Touching(y, x), Overlap(y, x, contact)) << base << " axis " << axis << " step " << step;
        // Spheres the same way (radii 2 and 3 meet at 5 on every axis), the quick answer for two
        // spheres against the full one for rounded shapes.
        Vec3 sphereAt(base);
        sphereAt[axis] = step < 0 ? std::nextafter(base + 5, -1e9f) : step > 0 ? std::nextafter(base + 5, 1e9f) : base + 5;
        const WorldShape s = WorldShape::Sphere(from, 2), t = WorldShape::Sphere(sphereAt, 3);
        EXPECT_EQ(Touching(s, t), Overlap(s, t, contact)) << base << " axis " << axis << " step " << step;
        // And the box of half size 2 against the sphere of radius 3, face to face.
        EXPECT_EQ(Touching(x, t), Overlap(x, t, contact)) << base << " axis " << axis << " step " << step;
        EXPECT_EQ(Touching(t, x), Overlap(t, x, contact)) << base << " axis " << axis << " step " << step;
      }
  const WorldShape wide = WorldShape::Box({0, 0, 10}, math::kIdentity, {80, 40, 120});
  EXPECT_TRUE(Touching(WorldShape::Box({3, 0, 20}, math::kIdentity, {0.1f, 0.1f, 0.6f}), wide));
  EXPECT_FALSE(Touching(WorldShape::Box({3, 0, 290}, math::kIdentity, {0.1f, 0.1f, 0.6f}), wide));
  EXPECT_TRUE(Touching(WorldShape::Sphere({3, 0, 20}, 0.5f), wide));
  EXPECT_FALSE(Touching(WorldShape::Sphere({3, 0, 290}, 0.5f), wide));
  EXPECT_GT(touching, 500);  // both answers were well exercised
  EXPECT_GT(apart, 500);
}
