// The shocks and burns the hazards leave on the ship: how much they deal, at any frame rate, and
// how often they start.
#include "../ObstacleTestKit.h"
#include "engine/render/ParticleSystem.h"
#include "obstacles/PooledEffects.h"
#include "obstacles/effects/BurnFlameEffect.h"
#include "obstacles/effects/ElectricDamageEffect.h"

using engine::Vec3;
using Korvel::EffectName;

namespace {
engine::GameObject& TakeAt(EffectName name, const Vec3& at) {
  engine::GameObject* effect = Korvel::PooledEffects::Take(name, at, engine::math::kIdentity);
  EXPECT_NE(effect, nullptr);
  return *effect;
}
}  // namespace

// Damage over time is authored per frame of a 60 Hz display and applied per second of play, so a
// faster display does not burn the ship harder.
class DamageAtFrameRate : public ObstacleField, public ::testing::WithParamInterface<int> {};

TEST_P(DamageAtFrameRate, TotalsDoNotDependOnTheFrameRate) {
  backend().SetFrameSeconds(1.0 / GetParam());
  // Few hit points, so that float rounding of the many small hits stays far below the tolerance.
  engine::GameObject& shocked = Ship(Vec3(0), 10);
  engine::GameObject& shock = TakeAt(EffectName::ElectricDamage, Vec3(0.5f, 0, 0));
  shock.GetComponent<Korvel::ElectricDamageEffect>()->damageDuration = 1;
  engine::GameObject& burned = Ship(Vec3(20, 0, 0), 10);
  TakeAt(EffectName::BurnFlame, Vec3(20.5f, 0, 0));  // 2 s at 0.01 a frame
  RunSeconds(2.5);
  EXPECT_NEAR(10 - HealthOf(shocked)._Health(), 0.6f, 1e-4f) << "1 s at 0.01 a 60 Hz frame";
  EXPECT_NEAR(10 - HealthOf(burned)._Health(), 1.2f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Displays, DamageAtFrameRate, ::testing::Values(30, 60, 144));

TEST_F(ObstacleField, AFlameBurnsOnceAndAShockStartsAtEachEntry) {
  engine::GameObject& ship = Ship(Vec3(0), 10);
  engine::GameObject& flame = TakeAt(EffectName::BurnFlame, Vec3(0.5f, 0, 0));
  engine::GameObject& shock = TakeAt(EffectName::ElectricDamage, Vec3(-0.5f, 0, 0));
  RunSeconds(0.5);
  // The ship leaves both and comes back.
  ship.transform().SetPosition(Vec3(0, 0, 10));
  RunFrames(3);
  ship.transform().SetPosition(Vec3(0));
  RunFrames(3);
  EXPECT_EQ(shock.GetComponent<Korvel::ElectricDamageEffect>()->RunningShocks(), 2);
  RunSeconds(5.2);  // the first shock is over, the second still runs
  EXPECT_TRUE(shock.activeSelf()) << "the end of the first shock does not cut the second short";
  RunSeconds(3);
  EXPECT_NEAR(10 - HealthOf(ship)._Health(), 1.2f + 2 * 3.0f, 1e-3f) << "one burn, two shocks";
  EXPECT_FALSE(flame.activeSelf()) << "back to its pool 3 s after its burn";
  EXPECT_FALSE(shock.activeSelf()) << "back to its pool 2 s after its last shock";
}

TEST_F(ObstacleField, FlamesStopBurningWhenPausedAndEffectsStartFreshFromThePool) {
  engine::GameObject& ship = Ship(Vec3(0), 10);
  engine::GameObject& flame = TakeAt(EffectName::BurnFlame, Vec3(0.5f, 0, 0));
  RunSeconds(0.5);
  const float before = HealthOf(ship)._Health();
  engine::GameTime().timeScale = 0;
  RunSeconds(1);
  EXPECT_FLOAT_EQ(HealthOf(ship)._Health(), before) << "no burning while the game stands still";
  engine::GameTime().timeScale = 1;
  RunSeconds(6);
  ASSERT_FALSE(flame.activeSelf());
  EXPECT_EQ(&TakeAt(EffectName::BurnFlame, Vec3(0.5f, 0, 0)), &flame) << "reused";
  EXPECT_FALSE(flame.GetComponent<Korvel::BurnFlameEffect>()->damaging);
  RunSeconds(3);
  EXPECT_NEAR(HealthOf(ship)._Health(), 10 - 2 * 1.2f, 1e-4f) << "the reused flame burns again";
}

TEST_F(ObstacleField, ShipEffectsTheShipNeverReachesStillGoBackToTheirPools) {
  engine::GameObject& flame = TakeAt(EffectName::BurnFlame, Vec3(40, 0, 0));
  engine::GameObject& shock = TakeAt(EffectName::ElectricDamage, Vec3(40, 0, 0));
  RunSeconds(5.1);
  EXPECT_FALSE(flame.activeSelf()) << "as late as a burn's 2 s and 3 s of dying out";
  EXPECT_TRUE(shock.activeSelf());
  RunSeconds(2);
  EXPECT_FALSE(shock.activeSelf()) << "as late as a shock's 5 s and 2 s";
}
