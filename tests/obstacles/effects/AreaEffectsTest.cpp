// The shock wave and the explosions: whom they reach, how hard, and only once each.
#include "../ObstacleTestKit.h"
#include "obstacles/Asteroid.h"
#include "obstacles/ComplexObstacle.h"
#include "obstacles/PooledEffects.h"
#include "obstacles/effects/ExplosionEffect.h"
#include "obstacles/effects/WaveEffect.h"

using engine::Vec3;
using Korvel::EffectName;
using Korvel::ObstacleName;
using obstacle_tests::Counter;

namespace {
Vec3 VelocityOf(engine::GameObject& obj) { return obj.GetComponent<engine::Rigidbody>()->velocity; }

void SetHitPoints(engine::GameObject& obj, float hitPoints) {
  obj.SetActive(false);  // hit points are refilled on enabling
  obj.GetComponent<Korvel::Health>()->maxHealth = hitPoints;
  obj.SetActive(true);
}
}  // namespace

TEST_F(ObstacleField, TheWavePushesFullyWithin15AndHalfAt30) {
  // Obstacles stand still until the sphere reaches their centres' distance (give or take their
  // own radius; the push uses the distance between centres).
  engine::GameObject& near = Launch(ObstacleName::Ast_B1, Vec3(10, 0, 0));
  engine::GameObject& far = Launch(ObstacleName::Probe_CUE, Vec3(0, 0, 30));
  engine::GameObject& crystal = Launch(ObstacleName::Crystal, Vec3(-20, 0, 0));
  Ship(Vec3(0, 0, -6));
  engine::GameObject* wave = Korvel::PooledEffects::Take(EffectName::Wave, Vec3(0), engine::math::kIdentity);
  ASSERT_NE(wave, nullptr);
  auto& effect = *wave->GetComponent<Korvel::WaveEffect>();
  effect.speed = 60;
  effect.targetSize = 40;
  RunSeconds(0.9);
  EXPECT_NEAR(VelocityOf(near).x, effect.force, 1e-4f);
  EXPECT_NEAR(VelocityOf(far).z, effect.force / 2, 1e-4f);
  EXPECT_NEAR(VelocityOf(crystal).x, -effect.force * 15 / 20, 1e-4f);
  EXPECT_TRUE(near.GetComponent<Korvel::Asteroid>()->IsHitByWaveEffect());
  EXPECT_EQ(effect.hitObjects.size(), 3u) << "the ship is not thrown";
  EXPECT_FLOAT_EQ(HealthOf(near)._Health(), HealthOf(near).MaxHealth()) << "no damage";
  // Each body once, although the sphere keeps overlapping it.
  RunSeconds(0.2);
  EXPECT_NEAR(engine::math::Length(VelocityOf(near)), effect.force, 1e-4f);
}

TEST_F(ObstacleField, TheWaveStopsReachingWhenItsVolumeGoesOffAndReturnsToItsPool) {
  engine::GameObject* wave = Korvel::PooledEffects::Take(EffectName::Wave, Vec3(0), engine::math::kIdentity);
  ASSERT_NE(wave, nullptr);
  auto& effect = *wave->GetComponent<Korvel::WaveEffect>();
  RunSeconds(effect.duration + 0.1);
  engine::GameObject& late = Launch(ObstacleName::Ast_S1, Vec3(3, 0, 0));
  RunSeconds(0.5);
  EXPECT_EQ(VelocityOf(late), Vec3(0)) << "inside the sphere, but it is off";
  RunSeconds(Korvel::WaveEffect::kLingerSeconds);
  EXPECT_FALSE(wave->activeSelf());
}

TEST_F(ObstacleField, AnExplosionHitsEachObstacleOnceMarksAsteroidsAndSparesItsOrigin) {
  Counter byEnergy;
  byEnergy.Watch(Korvel::Asteroid::DestroyedByEnergyParticleEvent);
  engine::GameObject& rock = Launch(ObstacleName::Ast_S1, Vec3(1.5f, 0, 0));
  engine::GameObject& breaking = Launch(ObstacleName::Ast_M1, Vec3(0, 0, 2));
  SetHitPoints(breaking, 50);
  engine::GameObject& probe = Launch(ObstacleName::Probe_CUE, Vec3(-2, 0, 0));
  engine::GameObject& origin = Ship(Vec3(0, 0, -2.5f));
  engine::GameObject& other = Ship(Vec3(2, 0, -2));
  engine::GameObject* blast =
      Korvel::PooledEffects::Take(EffectName::EnergyExplosion, Vec3(0), engine::math::kIdentity);
  ASSERT_NE(blast, nullptr);
  auto& explosion = *blast->GetComponent<Korvel::ExplosionEffect>();
  explosion.SetOrigin(&origin.transform());
  RunFrames(2);
  const float blow = explosion.damage;
  EXPECT_FALSE(rock.activeSelf()) << "killed by the blow";
  EXPECT_EQ(byEnergy.count, 1);
  EXPECT_FLOAT_EQ(HealthOf(breaking)._Health(), 50 - blow);
  EXPECT_TRUE(breaking.GetComponent<Korvel::Asteroid>()->IsHitByExplosion());
  EXPECT_EQ(breaking.GetComponent<Korvel::ComplexObstacle>()->lastHitPos, Vec3(0)) << "breaks away from the blast";
  EXPECT_FLOAT_EQ(HealthOf(probe)._Health(), HealthOf(probe).MaxHealth() - blow);
  EXPECT_FLOAT_EQ(HealthOf(origin)._Health(), 100) << "its origin is spared";
  EXPECT_FLOAT_EQ(HealthOf(other)._Health(), 100 - blow);

  // Out and back in while the volume is still on: no second blow.
  probe.transform().SetPosition(Vec3(-30, 0, 0));
  RunFrames(2);
  probe.transform().SetPosition(Vec3(-2, 0, 0));
  RunFrames(2);
  EXPECT_FLOAT_EQ(HealthOf(probe)._Health(), HealthOf(probe).MaxHealth() - blow);

  // After its volume went off, nothing more is hit; then its AutoDisable sends it back, and
  // the next use spares nobody.
  RunSeconds(explosion.duration);
  breaking.transform().SetPosition(Vec3(30, 0, 0));  // out of the late probe's way
  engine::GameObject& late = Launch(ObstacleName::Probe_Exploria, Vec3(0.5f, 0, 0));
  RunFrames(3);
  EXPECT_FLOAT_EQ(HealthOf(late)._Health(), HealthOf(late).MaxHealth());
  RunSeconds(2);
  ASSERT_FALSE(blast->activeSelf());
  EXPECT_FALSE(explosion.origin);
}
