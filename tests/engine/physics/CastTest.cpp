// Box casts, rays and sphere overlaps.
#include <gmock/gmock.h>

#include "PhysicsTestKit.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

using namespace physics_test;
using ::testing::ElementsAre;

// Checks the scene queries (box casts, rays, sphere overlaps) against volumes placed by hand, so
// that each expected distance can be worked out from sizes and positions. A test places named
// objects, queries at once and compares the names and order that come back. No test here runs a
// physics step, so a query has to see a volume as soon as it is created, moved, put on another
// layer or switched off. Most objects have no body, because a query needs only the volume.
class CastTest : public EngineTest {
 protected:
  // Keeps the order of the hits, so comparing the result with ElementsAre checks the sorting as
  // well as the set.
  std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.collider->gameObject().name());
    return out;
  }
  // The builders need a journal for their recorders. These tests never read it.
  Journal j;
};

TEST_F(CastTest, BoxCastReturnsEveryHitNearestFirst) {
  // Made far to near, so the order cannot come from creation.
  Box(j, "far", {0, 0, 30}, {1, 1, 1}, false, Body::None);
  // Half a unit off the axis, yet still inside the cast box's half width of 1, so its nearest
  // point is met at z = 19.5.
  Sphere(j, "mid", {0.5f, 0, 20}, 0.5f, true, Body::Dynamic);
  Box(j, "near", {0, 0, 10}, {1, 1, 1}, false, Body::None);
  Box(j, "behind", {0, 0, -10}, {1, 1, 1}, false, Body::None);
  Box(j, "aside", {5, 0, 20}, {1, 1, 1}, false, Body::None);

  // The direction has length 2, but the distances below are in world units: the query must
  // normalise it, or they would come out halved.
  auto hits = Physics::BoxCastAll({0, 0, 0}, {1, 1, 1}, {0, 0, 2}, math::kIdentity, 100);
  ASSERT_THAT(Names(hits), ElementsAre("near", "mid", "far"));
  EXPECT_NEAR(hits[0].distance, 8.5f, 1e-3);  // the box's front face (z = 1) reaches z = 9.5
  EXPECT_NEAR(hits[0].point.z, 9.5f, 1e-3);
  EXPECT_NEAR(hits[0].normal.z, -1, 1e-3);
  EXPECT_NEAR(hits[1].distance, 18.5f, 1e-3);
  EXPECT_NEAR(hits[2].distance, 28.5f, 1e-3);

  // The same row with a limit of 20: mid at 18.5 is kept, far at 28.5 is dropped.
  EXPECT_THAT(Names(Physics::BoxCastAll({0, 0, 0}, {1, 1, 1}, {0, 0, 1}, math::kIdentity, 20)),
              ElementsAre("near", "mid"))
      << "hits beyond maxDistance are left out";
}

TEST_F(CastTest, BoxCastFiltersByMaskAndTriggers) {
  GameObject& hidden = Box(j, "hidden", {0, 0, 10}, {1, 1, 1}, false, Body::None);
  // The default mask leaves this layer out, so only a query that passes its own mask can find the
  // object.
  hidden.SetLayer(LayerMask::kIgnoreRaycast);
  Sphere(j, "trigger", {0, 0, 20}, 1, true, Body::Dynamic);
  GameObject& obstacle = Box(j, "obstacle", {0, 0, 30}, {1, 1, 1}, false, Body::None);
  obstacle.SetLayer(LayerMask::AddLayer("Obstacle"));
  const Vec3 h{0.5f};
  const Vec3 fwd{0, 0, 1};
  const Quat id = math::kIdentity;

  // With neither mask nor trigger argument, triggers count as hits and the Ignore Raycast layer is
  // skipped.
  EXPECT_THAT(Names(Physics::BoxCastAll({}, h, fwd, id, 100)), ElementsAre("trigger", "obstacle"));
  EXPECT_THAT(Names(Physics::BoxCastAll({}, h, fwd, id, 100, Physics::kAllLayers)),
              ElementsAre("hidden", "trigger", "obstacle"));
  EXPECT_THAT(Names(Physics::BoxCastAll({}, h, fwd, id, 100, LayerMask::GetMask("Obstacle"))), ElementsAre("obstacle"));
  // The trigger setting works on top of the mask: even with all layers let in, the trigger drops
  // out.
  EXPECT_THAT(Names(Physics::BoxCastAll({}, h, fwd, id, 100, Physics::kAllLayers, QueryTriggerInteraction::Ignore)),
              ElementsAre("hidden", "obstacle"));
}

TEST_F(CastTest, BoxCastTurnsWithItsOrientationAndCountsVolumesItStartsIn) {
  // A flat box, long along its local x, misses a sphere above its path unless turned upright.
  Sphere(j, "high", {0, 1.5f, 10}, 0.2f, false, Body::None);
  // Half extents, so the box reaches 2 along x but only 0.1 up, well below the sphere's lowest
  // point at y = 1.3.
  const Vec3 half{2, 0.1f, 0.1f};
  EXPECT_TRUE(Physics::BoxCastAll({}, half, {0, 0, 1}, math::kIdentity, 50).empty());
  // A quarter turn about z stands the long side upright. It now reaches y = 2 and meets the sphere
  // after 10 - 0.2 - 0.1 = 9.7.
  auto hits = Physics::BoxCastAll({}, half, {0, 0, 1}, math::Euler(0, 0, 90), 50);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 9.7f, 1e-3);

  Sphere(j, "around", {0, 0, 0}, 3, false, Body::None);
  hits = Physics::BoxCastAll({}, half, {0, 0, 1}, math::kIdentity, 50);
  ASSERT_THAT(Names(hits), ElementsAre("around"));
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[0].point, Vec3(0)) << "a volume the cast starts in is hit at the start";
}

TEST_F(CastTest, RaysHitTheNearestSurfaceOfEachShape) {
  Sphere(j, "ball", {0, 0, 10}, 1, false, Body::None);
  GameObject& stick = engine().CreateGameObject("stick");
  stick.transform().SetPosition({3, 0, 10});
  auto& capsule = stick.AddComponent<CapsuleCollider>();
  capsule.radius = 0.5f;
  // The height includes both caps, so the upper cap's centre is at y = 1.5. A ray at y = 1.8
  // passes 0.3 above it and enters √(0.5² - 0.3²) = 0.4 before z = 10, at 9.6.
  capsule.height = 4;  // along y, from y = -2 to 2; the cap at y = 1.8 is 0.4 deep in z
  GameObject& crate = Box(j, "crate", {-3, 0, 10}, {2, 2, 2}, false, Body::None);
  // Half the diagonal of a 2 by 2 square is √2, so the edge stands at z = 10 - √2, about 8.59,
  // instead of the flat face's 9.
  crate.transform().SetEulerAngles({0, 45, 0});  // a vertical edge faces the ray

  struct Case {
    Vec3 origin;
    const char* name;
    float distance;
  };
  for (const Case& c : {Case{{0, 0, 0}, "ball", 9}, Case{{3, 1.8f, 0}, "stick", 9.6f},
                        Case{{-3, 0, 0}, "crate", 10 - std::sqrt(2.0f)}}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, {0, 0, 1}, hit, 100)) << c.name;
    EXPECT_EQ(hit.collider->gameObject().name(), c.name);
    EXPECT_NEAR(hit.distance, c.distance, 2e-3) << c.name;
  }
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({3, 2.6f, 0}, {0, 0, 1}, hit, 100)) << "passes over the capsule's cap";
  // The ball's surface is 9 away, just past the limit of 8.9.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 8.9f)) << "stops short";
}

TEST_F(CastTest, OverlapSphereListsTouchingVolumesOnTheMask) {
  Sphere(j, "a", {0, 0, 2}, 1, false, Body::None);
  // Its near face is at x = 1.7, within the query radius of 1.8, although its centre is outside.
  GameObject& b = Box(j, "b", {2.2f, 0, 0}, {1, 1, 1}, true, Body::None);
  Sphere(j, "far", {0, 0, 5}, 1, false, Body::None);
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->gameObject().name());
    return out;
  };
  EXPECT_THAT(names(Physics::OverlapSphere({}, 1.8f)), ElementsAre("a", "b"));
  b.SetLayer(LayerMask::AddLayer("Effect"));
  EXPECT_THAT(names(Physics::OverlapSphere({}, 1.8f, LayerMask::GetMask("Effect"))), ElementsAre("b"));
  EXPECT_THAT(names(Physics::OverlapSphere({}, 1.8f, Physics::kAllLayers, QueryTriggerInteraction::Ignore)),
              ElementsAre("a"));
  // Takes effect for the very next query, with no frame in between.
  b.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_THAT(names(Physics::OverlapSphere({}, 1.8f)), ElementsAre("a")) << "a switched-off volume is not there";
}
