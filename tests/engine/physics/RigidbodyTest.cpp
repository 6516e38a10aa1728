// Body integration: velocity, drag, spin, forces, kinematic bodies, time scale.
#include <cmath>

#include "PhysicsTestKit.h"

using namespace physics_test;

// Moves bodies without volumes, so nothing but the integration can change their path. Each test
// sets the fields of a body, runs a known number of 0.02 s steps and compares position, turn or
// velocity with values worked out by hand. The bodies rely on the defaults of no gravity and no
// drag unless a test sets them.
class RigidbodyTest : public EngineTest {
 protected:
  Rigidbody& MakeBody(Vec3 at = {}) {
    GameObject& o = engine().CreateGameObject("body");
    o.transform().SetPosition(at);
    return o.AddComponent<Rigidbody>();
  }
};

TEST_F(RigidbodyTest, VelocityAndDragMoveTheTransformEachStep) {
  Rigidbody& plain = MakeBody();
  Rigidbody& dragged = MakeBody({0, 5, 0});
  plain.velocity = dragged.velocity = {1, 0, 0};
  dragged.drag = 1;
  Steps(50);  // one second
  EXPECT_NEAR(plain.transform().position().x, 1.0f, 1e-4);
  // Each step scales the velocity by 1 - 1 × 0.02, then moves: x = Σ 0.02 × 0.98^k, k = 1..50.
  const double kept = std::pow(0.98, 50);
  EXPECT_NEAR(dragged.velocity.x, kept, 1e-4);
  // The sum in closed form. With 0.98^50 at about 0.364, the body gets about 0.623 far, against 1
  // without drag.
  EXPECT_NEAR(dragged.transform().position().x, 0.98 * (1 - kept), 1e-4);
  EXPECT_EQ(dragged.transform().position().y, 5);
}

TEST_F(RigidbodyTest, AngularVelocityTurnsInRadiansPerSecond) {
  Rigidbody& b = MakeBody();
  b.angularVelocity = {0, math::kPi / 2, 0};
  // Any drag on the spin would leave the turn short of 90 degrees.
  b.angularDrag = 0;
  Steps(50);
  const Vec3 f = b.transform().forward();
  EXPECT_NEAR(f.x, 1, 1e-3) << "a quarter turn about y takes +z to +x";
  EXPECT_NEAR(f.z, 0, 1e-3);
}

TEST_F(RigidbodyTest, NothingMovesWhileGameTimeStandsStill) {
  Rigidbody& b = MakeBody();
  b.velocity = {3, 0, 0};
  b.angularVelocity = {1, 0, 0};
  engine().time().timeScale = 0;
  RunFrames(30);
  EXPECT_EQ(b.transform().position(), Vec3(0));
  EXPECT_EQ(b.transform().rotation(), math::kIdentity);
  engine().time().timeScale = 1;
  Steps(1);
  // One step's worth, 3 × 0.02. The frames spent at time scale 0 are not made up afterwards.
  EXPECT_NEAR(b.transform().position().x, 0.06f, 1e-5);
}

TEST_F(RigidbodyTest, MovingTheTransformMovesTheBody) {
  Rigidbody& b = MakeBody();
  b.velocity = {0, 0, 10};
  Steps(1);
  b.transform().SetPosition({100, 0, 0});
  Steps(1);
  EXPECT_NEAR(b.transform().position().x, 100, 1e-5);
  // The first step's 0.2 is gone with the old position. A body that kept its own copy would show
  // 0.4 here.
  EXPECT_NEAR(b.transform().position().z, 0.2f, 1e-5);
}

TEST_F(RigidbodyTest, ForcesFollowTheirModeAndKinematicBodiesStayPut) {
  struct Case {
    ForceMode mode;
    float expectedVelocity;  // after one step, mass 2, amount 10 along x
  };
  // Force gives 10 / 2 × 0.02 = 0.1, Acceleration ignores the mass (0.2), Impulse ignores the step
  // length (5), and VelocityChange ignores both.
  for (Case c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f}, Case{ForceMode::Impulse, 5},
                 Case{ForceMode::VelocityChange, 10}}) {
    Rigidbody& b = MakeBody();
    b.mass = 2;
    b.AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(b.velocity.x, c.expectedVelocity, 1e-5) << int(c.mode);
    Steps(1);
    EXPECT_NEAR(b.velocity.x, c.expectedVelocity, 1e-5) << "a force lasts one step only";
  }
  Rigidbody& k = MakeBody();
  k.isKinematic = true;
  // Neither a set velocity nor gravity may move a kinematic body.
  k.velocity = {5, 0, 0};
  k.useGravity = true;
  Steps(5);
  EXPECT_EQ(k.transform().position(), Vec3(0));

  Rigidbody& falling = MakeBody();
  falling.useGravity = true;
  Steps(50);
  // Fifty steps add 9.81 × 0.02 each.
  EXPECT_NEAR(falling.velocity.y, -9.81f, 1e-3);
}
