// The narrow phase on world shapes: gaps (true distance or a lower bound of it) and normals.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/WorldShape.h"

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
