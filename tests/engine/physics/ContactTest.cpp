// Trigger and collision contacts: who hears them, when they end, in which order.
#include <gmock/gmock.h>

#include "PhysicsTestKit.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"

using namespace physics_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Gives the tests one journal that the recorders on their objects write into by reference. A test
// builds its scene, runs frames of one physics step each and compares j.lines with an exact list,
// so the order of the calls is checked along with their content. Clearing j between phases leaves
// only what the next phase reported.
class ContactTest : public EngineTest {
 protected:
  Journal j;
};

TEST_F(ContactTest, TriggerEnterAndExitReachBothSidesOncePerOverlap) {
  GameObject& probe = Sphere(j, "probe", {-5, 0, 0}, 0.5f, true, Body::Dynamic);
  Box(j, "wall", {0, 0, 0}, {1, 4, 4}, false, Body::None);
  probe.GetComponent<Rigidbody>()->velocity = {10, 0, 0};

  // The wall's near face is at x = -0.5, so the probe of radius 0.5 touches it at x = -1, after
  // about 20 steps of 0.2 units. The steps left over are spent overlapping and must not repeat the
  // enter.
  Steps(25);  // 0.5 s: from x = -5 to x = 0, inside the wall
  EXPECT_THAT(j.lines, ElementsAre("probe trigger-enter wall", "wall trigger-enter probe"));
  j.Clear();
  Steps(40);  // out the other side
  EXPECT_THAT(j.lines, ElementsAre("probe trigger-exit wall", "wall trigger-exit probe"));
}

TEST_F(ContactTest, PairsWithoutAnyBodyOrMeetingThemselvesReportNothing) {
  Sphere(j, "a", {0, 0, 0}, 1, true, Body::None);
  Sphere(j, "b", {0.5f, 0, 0}, 1, true, Body::None);
  // Two volumes of one body (the second on a child) do not meet either.
  GameObject& ship = Sphere(j, "ship", {10, 0, 0}, 1, true, Body::Dynamic);
  // The hull has no body of its own and so counts as part of the ship. It carries no recorder
  // either, but the ship's would write down a pair wrongly reported between the two.
  GameObject& hull = engine().CreateGameObject("hull", &ship.transform());
  hull.AddComponent<SphereCollider>().radius = 1;
  Steps(3);
  EXPECT_THAT(j.lines, IsEmpty());
}

TEST_F(ContactTest, VolumeOnAChildReportsToItsBodysObjectToo) {
  GameObject& ship = engine().CreateGameObject("ship");
  ship.AddComponent<Rigidbody>();
  ship.AddComponent<ContactRecorder>(j, "ship");
  GameObject& hull = engine().CreateGameObject("hull", &ship.transform());
  hull.AddComponent<SphereCollider>().isTrigger = true;
  hull.AddComponent<ContactRecorder>(j, "hull");
  GameObject& rock = Sphere(j, "rock", {0.5f, 0, 0}, 0.5f, false, Body::None);
  Steps(1);
  // The volume's own object hears first, then the object holding its body, then the other side.
  // The rock is told of the hull, whose volume it met, and not of the ship. One trigger is enough:
  // the rock itself is solid.
  EXPECT_THAT(j.lines, ElementsAre("hull trigger-enter rock", "ship trigger-enter rock", "rock trigger-enter hull"));
  EXPECT_EQ(hull.GetComponent<SphereCollider>()->attachedRigidbody(), ship.GetComponent<Rigidbody>());
  EXPECT_EQ(rock.GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(ContactTest, ContactsAreReportedInRegistrationOrder) {
  // All three start overlapping; each pair reports lower-numbered volume first.
  Sphere(j, "c1", {0, 0, 0}, 1, true, Body::Dynamic);
  Sphere(j, "c2", {0.1f, 0, 0}, 1, true, Body::Dynamic);
  Sphere(j, "c3", {0.2f, 0, 0}, 1, true, Body::Dynamic);
  Steps(1);
  // Pairs are ordered by their first volume and then by their second: (c1, c2), (c1, c3), (c2,
  // c3). Within a pair both sides are told before the next pair begins.
  EXPECT_THAT(j.lines, ElementsAre("c1 trigger-enter c2", "c2 trigger-enter c1", "c1 trigger-enter c3",
                                   "c3 trigger-enter c1", "c2 trigger-enter c3", "c3 trigger-enter c2"));
}

// A volume that stops taking part ends its contacts; each way of stopping is one row.
struct EndCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything and must reach
  // what they stop through the bullet.
  void (*stop)(GameObject& bullet);
  int stepsAfter;  // physics steps run after stopping (0: only the frame's destroy pass)
  std::vector<std::string> expected;
};

// Takes the journal from ContactTest and adds only the parameter interface. TestWithParam would
// bring in testing::Test a second time, next to the one ContactTest already derives from.
class EndingContactTest : public ContactTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndingContactTest, OtherSideHearsTheExit) {
  GameObject& bullet = Sphere(j, "bullet", {0, 0, 0}, 0.5f, true, Body::Dynamic);
  Sphere(j, "rock", {0.5f, 0, 0}, 0.5f, true, Body::None);
  Steps(1);
  // Without this contact there would be nothing to end, and the expectations below would say
  // nothing about exits. Hence an ASSERT, which stops the test here.
  ASSERT_EQ(j.lines.size(), 2u);
  j.Clear();

  GetParam().stop(bullet);
  // A destroyed object or volume must end its contacts in the frame that destroys it, without
  // waiting for a physics step. The other ways of stopping show at a later step.
  if (GetParam().stepsAfter == 0) {
    engine().Frame(0.001f);  // no physics step: the destroy pass alone
  } else {
    Steps(GetParam().stepsAfter);
  }
  EXPECT_EQ(j.lines, GetParam().expected);
  // The kept list of contacts must be empty too: a pair left in it could be reported again later
  // or refer to a volume that is gone.
  EXPECT_TRUE(PhysicsSystem::Get().contacts().empty());
  j.Clear();
  Steps(2);
  EXPECT_THAT(j.lines, IsEmpty()) << "an exit is reported once";
}

// When the whole bullet is switched off or destroyed, its recorder goes silent with it and only
// the rock reports. When just its volume or its body goes, the recorder is still there and both
// sides report. The names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Stops, EndingContactTest,
    ::testing::Values(
        EndCase{"VolumeSwitchedOff",
                [](GameObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(false); },
                1,
                {"bullet trigger-exit rock", "rock trigger-exit bullet"}},
        EndCase{"ObjectSwitchedOff", [](GameObject& b) { b.SetActive(false); }, 1, {"rock trigger-exit bullet"}},
        EndCase{"ObjectDestroyed", [](GameObject& b) { Destroy(&b); }, 0, {"rock trigger-exit bullet"}},
        EndCase{"VolumeDestroyed",
                [](GameObject& b) { Destroy(b.GetComponent<SphereCollider>()); },
                0,
                {"bullet trigger-exit rock", "rock trigger-exit bullet"}},
        // The body goes at the end of the first frame; the next step finds the pair gone.
        EndCase{"BodyRemoved",
                [](GameObject& b) { Destroy(b.GetComponent<Rigidbody>()); },
                2,
                {"bullet trigger-exit rock", "rock trigger-exit bullet"}}),
    [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

TEST_F(ContactTest, SwitchedOffAndOnBetweenStepsKeepsTheContact) {
  GameObject& bullet = Sphere(j, "bullet", {0, 0, 0}, 0.5f, true, Body::Dynamic);
  Sphere(j, "rock", {0.5f, 0, 0}, 0.5f, true, Body::None);
  Steps(1);
  j.Clear();
  bullet.SetActive(false);
  bullet.SetActive(true);
  // Contacts are compared from step to step. The pair overlaps at the step before the switching
  // and at the one after it, so neither an exit nor a new enter is due.
  Steps(1);
  EXPECT_THAT(j.lines, IsEmpty());
}

TEST_F(ContactTest, SolidsCollideAndArePushedApart) {
  GameObject& a = Sphere(j, "a", {-3, 0, 0}, 1, false, Body::Dynamic);
  GameObject& b = Sphere(j, "b", {3, 0, 0}, 1, false, Body::Dynamic);
  a.GetComponent<Rigidbody>()->velocity = {5, 0, 0};
  b.GetComponent<Rigidbody>()->velocity = {-5, 0, 0};
  // The surfaces start 4 apart and close at 10 per second, so they meet after about 20 steps. In
  // the steps that remain, the pushed-apart pair must neither enter again nor exit.
  Steps(50);

  EXPECT_THAT(j.lines, ElementsAre("a collision-enter b", "b collision-enter a"));
  ASSERT_EQ(j.collisions.size(), 2u);
  // Enters are stored in the order of the calls, so index 0 is what a received and index 1 what b
  // received.
  const Collision& onA = j.collisions[0];
  EXPECT_EQ(onA.gameObject, &b);
  EXPECT_EQ(onA.rigidbody, b.GetComponent<Rigidbody>());
  EXPECT_NEAR(onA.normal.x, -1, 1e-4) << "normal points from the other side towards the receiver";
  // The other side's velocity minus the receiver's: -5 - 5 = -10.
  EXPECT_NEAR(onA.relativeVelocity.x, -10, 1e-4) << "measured before the push";
  EXPECT_NEAR(onA.point.x, 0, 0.2);
  EXPECT_NEAR(j.collisions[1].normal.x, 1, 1e-4);

  // Two spheres of radius 1 just touch at a gap of 2; the 0.05 leaves room for a small remaining
  // overlap.
  const float gap = b.transform().position().x - a.transform().position().x;
  EXPECT_GT(gap, 1.95f) << "the spheres do not pass through each other";
  EXPECT_NEAR(a.GetComponent<Rigidbody>()->velocity.x, 0, 1e-3) << "equal masses stop dead (no bounce)";
}

TEST_F(ContactTest, OverlappingSolidPiecesFlyApartAndThenExit) {
  // Debris pieces start inside each other.
  GameObject& a = Box(j, "a", {0, 0, 0}, {1, 1, 1}, false, Body::Dynamic);
  GameObject& b = Box(j, "b", {0.5f, 0, 0}, {1, 1, 1}, false, Body::Dynamic);
  b.GetComponent<Rigidbody>()->mass = 3;
  Steps(1);
  EXPECT_THAT(j.lines, ElementsAre("a collision-enter b", "b collision-enter a"));
  Steps(10);
  // The cubes touch at a gap of 1 and start at 0.5, so 0.5 has to be cleared. Shared out against
  // the masses, a moves about 0.375 and b about 0.125.
  const float gap = b.transform().position().x - a.transform().position().x;
  EXPECT_GT(gap, 0.99f);
  // The lighter piece moves three times as far.
  EXPECT_NEAR(-a.transform().position().x, 3 * (b.transform().position().x - 0.5f), 0.01f);
  // Pushing apart leaves the pieces touching, which is still contact. Five steps at this speed add
  // 0.1 of space, enough for the exit.
  a.GetComponent<Rigidbody>()->velocity = {-1, 0, 0};
  j.Clear();
  Steps(5);
  EXPECT_THAT(j.lines, ElementsAre("a collision-exit b", "b collision-exit a"));
}

TEST_F(ContactTest, SolidsNeedANonKinematicBodyAndTriggersWin) {
  Sphere(j, "k1", {0, 0, 0}, 1, false, Body::Kinematic);
  Sphere(j, "k2", {0.5f, 0, 0}, 1, false, Body::Kinematic);
  Steps(2);
  EXPECT_THAT(j.lines, IsEmpty()) << "two kinematic solids do not collide";

  // Far from k1 and k2, so only the new pair can report. A kinematic body is enough for a trigger
  // contact, though it was not for two solids.
  Sphere(j, "t", {10, 0, 0}, 1, true, Body::Kinematic);
  Sphere(j, "s", {10.5f, 0, 0}, 1, false, Body::None);
  Steps(1);
  EXPECT_THAT(j.lines, ElementsAre("t trigger-enter s", "s trigger-enter t"));
}

TEST_F(ContactTest, TurningATriggerSolidEndsOneContactAndStartsTheOther) {
  GameObject& piece = Sphere(j, "piece", {0, 0, 0}, 1, true, Body::Dynamic);
  Box(j, "wall", {0, 0, -1.3f}, {4, 4, 1}, false, Body::None);
  Steps(1);
  EXPECT_THAT(j.lines, ElementsAre("piece trigger-enter wall", "wall trigger-enter piece"));
  j.Clear();
  // A plain field is written here, so no call announces the change; the next step has to notice it
  // by itself. The old contact's exit must come before the new one's enter.
  piece.GetComponent<SphereCollider>()->isTrigger = false;
  Steps(1);
  EXPECT_THAT(j.lines, ElementsAre("piece trigger-exit wall", "wall trigger-exit piece", "piece collision-enter wall",
                                   "wall collision-enter piece"));
  // The wall's front face is at z = -0.8 and the sphere reaches z = -1, an overlap of 0.2. The
  // wall has no body, so the piece alone moves, towards +z.
  EXPECT_GT(piece.transform().position().z, 0.0f) << "the now solid piece is pushed out of the wall";
}

TEST_F(ContactTest, CapsulesAndScaledVolumesMeetWhereTheirScaledShapesDo) {
  GameObject& stick = engine().CreateGameObject("stick");
  auto& capsule = stick.AddComponent<CapsuleCollider>();
  capsule.radius = 0.25f;
  capsule.height = 4;
  capsule.direction = 0;  // along x: reaches x = ±2
  capsule.isTrigger = true;
  stick.AddComponent<Rigidbody>();
  stick.AddComponent<ContactRecorder>(j, "stick");
  GameObject& ball = Sphere(j, "ball", {2.6f, 0, 0}, 0.5f, false, Body::None);
  Steps(1);
  // The ball reaches x = 2.1, just short of the stick's end at x = 2. The height includes the
  // round ends: added on top, they would reach 2.25 and touch.
  EXPECT_THAT(j.lines, IsEmpty());
  // A sphere stays a sphere under uneven scale and takes the largest factor, here 1.5.
  ball.transform().SetLocalScale({1.5f, 1, 1});  // radius 0.75 reaches x = 1.85
  Steps(1);
  EXPECT_THAT(j.lines, ElementsAre("stick trigger-enter ball", "ball trigger-enter stick"));
}

TEST_F(ContactTest, VolumesSwitchedOffAndOnInAnyOrderKeepTheirPlaceInTheReportingOrder) {
  // A hub with a body meets a row of volumes. Some leave and come back in another order within
  // one frame, one leaves for good, one is new: the contacts still come by registration order,
  // and the count of volumes taking part is right at every point.
  Sphere(j, "hub", {0, 0, 0}, 3, true, Body::Dynamic);
  std::vector<GameObject*> row;
  for (int i = 1; i <= 5; ++i) row.push_back(&Sphere(j, "v" + std::to_string(i), {0.1f * float(i), 0, 0}, 1, true, Body::None));
  Steps(1);
  j.Clear();
  PhysicsSystem& physics = PhysicsSystem::Get();
  EXPECT_EQ(physics.colliderCount(), 6u);
  // Indices are one below the names: v4, v2 and v5 leave, then v2 and v4 return, while v5 stays
  // off. That leaves the hub, v1 and v3 in between.
  row[3]->SetActive(false);
  row[1]->SetActive(false);
  row[4]->SetActive(false);
  EXPECT_EQ(physics.colliderCount(), 3u);
  row[1]->SetActive(true);
  row[3]->SetActive(true);
  Sphere(j, "v6", {0.6f, 0, 0}, 1, true, Body::None);
  EXPECT_EQ(physics.colliderCount(), 6u);
  Steps(1);
  // v2 and v4 were back before the step, so their contacts went on without a call. Only the hub
  // hears v5 leave, since v5 is switched off and its recorder with it.
  EXPECT_THAT(j.lines, ElementsAre("hub trigger-exit v5", "hub trigger-enter v6", "v6 trigger-enter hub"));
  std::vector<std::string> order;
  // The hub was registered first and is side a of each contact, so side b lists the row. The
  // returned v2 and v4 must stand in their old places, not behind v6.
  for (const Contact& c : physics.contacts()) order.push_back(c.b->gameObject().name());
  EXPECT_THAT(order, ElementsAre("v1", "v2", "v3", "v4", "v6"));
  // Queries see the same volumes.
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 0.05f, ~0, QueryTriggerInteraction::Collide).size(), 6u);
}

TEST_F(ContactTest, VolumesFollowEveryChangeToTheirObjectItsParentsAndTheirOwnValues) {
  // Each volume's world shape is kept between reads: whatever moves it must still show, read
  // after read, for a sphere and a box on a child two levels down.
  GameObject& top = engine().CreateGameObject("top");
  GameObject& middle = engine().CreateGameObject("middle", &top.transform());
  GameObject& ball = engine().CreateGameObject("ball", &middle.transform());
  GameObject& crate = engine().CreateGameObject("crate", &middle.transform());
  auto& sphere = ball.AddComponent<SphereCollider>();
  auto& box = crate.AddComponent<BoxCollider>();
  // Reads both shapes at each call, so a shape kept from the call before would show up as a stale
  // value. boxHalf is half the world-aligned bounds, so a turned box has its sides swapped there.
  auto expectAt = [&](const char* after, Vec3 centre, float radius, Vec3 boxCentre, Vec3 boxHalf) {
    const WorldShape s = sphere.worldShape(), b = box.worldShape();
    EXPECT_NEAR(glm::distance(s.p0, centre), 0, 1e-5f) << after;
    EXPECT_NEAR(s.radius, radius, 1e-5f) << after;
    EXPECT_NEAR(glm::distance(b.center, boxCentre), 0, 1e-5f) << after;
    const Aabb bounds = b.Bounds();
    EXPECT_NEAR(glm::distance((bounds.max - bounds.min) * 0.5f, boxHalf), 0, 1e-5f) << after;
  };
  expectAt("start", Vec3(0), 0.5f, Vec3(0), Vec3(0.5f));
  top.transform().SetPosition({1, 2, 3});
  expectAt("the top moved", {1, 2, 3}, 0.5f, {1, 2, 3}, Vec3(0.5f));
  middle.transform().SetLocalScale({2, 2, 2});
  expectAt("the middle scaled", {1, 2, 3}, 1, {1, 2, 3}, Vec3(1));
  // Fields written directly, with no setter to mark the kept shape as outdated. The middle's scale
  // of 2 applies to the offsets: the sphere goes from x = 1 to 3, the box from z = 3 to 5.
  sphere.center = {1, 0, 0};
  box.center = {0, 0, 1};
  expectAt("the centres set", {3, 2, 3}, 1, {1, 2, 5}, Vec3(1));
  top.transform().SetRotation(math::Euler(0, 90, 0));  // x turns to -z, z to x
  // The sphere's offset (2, 0, 0) becomes (0, 0, -2) and the box's (0, 0, 2) becomes (2, 0, 0),
  // both added to the top's position (1, 2, 3).
  expectAt("the top turned", {1, 2, 1}, 1, {3, 2, 3}, Vec3(1));
  sphere.radius = 2;
  box.size = {1, 2, 3};
  // The radius doubles to 4. The box's half sizes are (1, 2, 3) after scaling, and the quarter
  // turn swaps x and z in the bounds.
  expectAt("the sizes set", {1, 2, 1}, 4, {3, 2, 3}, {3, 2, 1});
  // Leaving the parent keeps the world placement, turn and scale included, so the sphere's
  // expected values stay the same. The crate's local step of 1 is doubled by the middle, from y =
  // 2 to 4.
  ball.transform().SetParent(nullptr);
  crate.transform().SetLocalPosition({0, 1, 0});
  expectAt("the ball left, the crate moved", {1, 2, 1}, 4, {3, 4, 3}, {3, 2, 1});
  ball.transform().SetPosition({0, 0, 0});
  // The ball still has its turn and its scale of 2, so the centre lies at (0, 0, -2) from its new
  // position. The crate must not follow it any more.
  expectAt("the ball moved on its own", {0, 0, -2}, 4, {3, 4, 3}, {3, 2, 1});
}
