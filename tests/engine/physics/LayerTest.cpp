// Layer names, masks and the collision matrix.
#include <gmock/gmock.h>

#include "PhysicsTestKit.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

using namespace physics_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Covers the table of layer names, the bit masks built from it, and the matrix of layer pairs that
// do not meet. The fixture gives each test a new engine with its own names, so the numbers
// expected here do not depend on which tests ran before. Refused requests are checked by their
// return value, where they have one, and by the logged message.
class LayerTest : public EngineTest {};

TEST_F(LayerTest, BuiltInAndGameLayersHaveNamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
  // The first number handed to a game layer.
  EXPECT_EQ(LayerMask::AddLayer("Obstacle"), 8);
  EXPECT_EQ(LayerMask::AddLayer("Obstacle"), 8) << "adding a name twice gives the same layer";
  EXPECT_TRUE(LayerMask::SetLayerName(12, "Effect"));
  EXPECT_EQ(LayerMask::LayerToName(12), "Effect");
  // One bit per layer: 1 + 4 + 4096 = 4101.
  EXPECT_EQ(LayerMask::GetMask("Default", "Ignore Raycast", "Effect"), (1 << 0) | (1 << 2) | (1 << 12));
  EXPECT_EQ(Physics::kDefaultRaycastLayers & (1 << 2), 0);
  EXPECT_TRUE(LayerMask{LayerMask::GetMask("Obstacle")}.Contains(8));
  EXPECT_FALSE(LayerMask{LayerMask::GetMask("Obstacle")}.Contains(9));
}

TEST_F(LayerTest, BadLayerRequestsAreRefusedByName) {
  // The unknown name adds no bit, and the known one still counts.
  EXPECT_EQ(LayerMask::GetMask("Default", "Nowhere"), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no layer is named \"Nowhere\""));
  EXPECT_FALSE(LayerMask::SetLayerName(2, "Mine"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "built-in layer 2"));
  EXPECT_FALSE(LayerMask::SetLayerName(40, "Far"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "numbered 0 to 31"));
  LayerMask::SetLayerName(9, "Hull");
  // A name may belong to one layer only, otherwise NameToLayer would have two answers.
  EXPECT_FALSE(LayerMask::SetLayerName(10, "Hull"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "layer 9 already has that name"));
  // Layer 32 is just past the end. The call returns nothing to check, so the log is the evidence.
  Physics::IgnoreLayerCollision(3, 32);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "IgnoreLayerCollision"));
}

TEST_F(LayerTest, NamesComeBackWithANewEngine) {
  // This engine starts clean although an earlier test named layers 8, 9 and 12.
  EXPECT_EQ(LayerMask::LayerToName(8), "");
  // Again 8, the number the first test got for another name.
  EXPECT_EQ(LayerMask::AddLayer("Player"), 8);
}

TEST_F(LayerTest, IgnoredLayerPairsDoNotMeet) {
  Journal j;
  GameObject& bullet = Sphere(j, "bullet", {0, 0, 0}, 1, true, Body::Dynamic);
  GameObject& ship = Sphere(j, "ship", {0.5f, 0, 0}, 1, true, Body::None);
  bullet.SetLayer(LayerMask::AddLayer("Bullet"));
  ship.SetLayer(LayerMask::AddLayer("Player"));
  Physics::IgnoreLayerCollision(bullet.layer(), ship.layer());
  // Asked in the opposite order from the one it was set in.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ship.layer(), bullet.layer())) << "the matrix is symmetric";
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(bullet.layer(), bullet.layer()));
  Steps(2);
  EXPECT_THAT(j.lines, IsEmpty());

  // Passing false lets the pair meet again. They already overlap, so the next step reports an
  // enter.
  Physics::IgnoreLayerCollision(bullet.layer(), ship.layer(), false);
  Steps(1);
  EXPECT_THAT(j.lines, ElementsAre("bullet trigger-enter ship", "ship trigger-enter bullet"));
}
