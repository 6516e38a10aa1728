// The electric cloud and the energy particle: their looks following the damage, what they leave
// on the ship, what they do to asteroids, and what they release when destroyed.
#include "ObstacleTestKit.h"
#include "engine/render/ParticleSystem.h"
#include "obstacles/Asteroid.h"
#include "obstacles/ElectricCloud.h"
#include "obstacles/EnergyParticle.h"
#include "obstacles/effects/ElectricEffect.h"
#include "services/SoundManager.h"

using engine::Vec3;
using engine::Vec4;
using Korvel::EffectName;
using Korvel::ObstacleName;
using obstacle_tests::Counter;

namespace {
Vec3 VelocityOf(engine::GameObject& obj) { return obj.GetComponent<engine::Rigidbody>()->velocity; }
// Compares with a tolerance, since the expected colours come from interpolation, and names the
// component that differs.
void ExpectColor(const Vec4& actual, const Vec4& expected) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}
}  // namespace

TEST_F(ObstacleField, ACloudsColourCompoundsWithEachHitAndItsEmissionFollowsTheDamage) {
  engine::GameObject& obj = Launch(ObstacleName::Cloud_Electric, Vec3(0));
  RunFrames(1);  // it hears of damage from its first frame on
  auto& cloud = *obj.GetComponent<Korvel::ElectricCloud>();
  Korvel::Health& health = HealthOf(obj);
  const Vec4 start = cloud.initColor;
  health.TakeDamage(health.MaxHealth() / 2);
  const Vec4 half = engine::math::Lerp(start, cloud.damagedColor, 0.5f);
  ExpectColor(cloud.vfxCloud->main.startColor.color(), half);
  // The emission rises from its initial rate towards 100 by the share of health lost. An initial
  // rate of 20 would give 20 + 0.5 * 80 = 60 at half damage.
  EXPECT_FLOAT_EQ(cloud.vfxCloud->emission.rateOverTime.constant(),
                  cloud.initEmissionRate + 0.5f * (100 - cloud.initEmissionRate));
  health.TakeDamage(health.MaxHealth() / 4);
  // Three quarters of the health is gone now, and the colour moves by 0.75 from its present value,
  // not from the start. For a channel going from 0 to 1 that is 0.5 after the first hit and 0.5 +
  // 0.75 * 0.5 = 0.875 here, where a fresh blend would give 0.75.
  ExpectColor(cloud.vfxCloud->main.startColor.color(), engine::math::Lerp(half, cloud.damagedColor, 0.75f));

  // The next life starts from the authored look.
  health.ForceDisable();
  engine::GameObject& again = Launch(ObstacleName::Cloud_Electric, Vec3(0));
  // The cloud reference still points into the first object, so the checks below need the pool to
  // return that same one. No frame runs before them, so the look must be reset by the launch
  // itself.
  ASSERT_EQ(&again, &obj);
  ExpectColor(cloud.vfxCloud->main.startColor.color(), start);
  EXPECT_FLOAT_EQ(cloud.vfxCloud->emission.rateOverTime.constant(), cloud.initEmissionRate);
}

TEST_F(ObstacleField, ACloudTouchingTheShipLeavesOneShockStopsAndGoesWithoutScoreOrWave) {
  engine::GameObject& ship = Ship(Vec3(0), 10);
  engine::GameObject& obj = Launch(ObstacleName::Cloud_Electric, Vec3(0, 0, 6), Vec3(0, 0, -8));
  Counter killed;
  killed.Watch(HealthOf(obj).KilledEvent);
  auto& cloud = *obj.GetComponent<Korvel::ElectricCloud>();
  // The cloud switching off its own collider marks the moment of impact. At speed 8 it would cover
  // the 6 units to the ship's centre in 0.75 s, well within the limit of 2 s.
  ASSERT_TRUE(RunUntil([&] { return !cloud.cloudCollider->enabled(); }, 2));
  // Its own volume struck, not the wider discharge around it (whose contacts stay its own).
  const float reach =
      obj.GetComponent<engine::SphereCollider>()->radius + ship.GetComponent<engine::SphereCollider>()->radius;
  // The cloud may be no farther out than the two radii together, plus 8 * 0.02 = 0.16 for one step
  // of travel. A strike by the wider discharge would stop it earlier, at a larger z.
  EXPECT_LE(obj.transform().position().z, reach + 8 * 0.02f);
  EXPECT_EQ(VelocityOf(obj), Vec3(0));
  EXPECT_EQ(ActiveEffects(EffectName::ElectricDamage), 1);
  RunSeconds(1);
  EXPECT_EQ(ActiveEffects(EffectName::ElectricDamage), 1) << "its volume is off: no second touch";
  EXPECT_TRUE(obj.activeSelf());
  // This makes 3.1 s since the impact, just past the moment the cloud is put away.
  RunSeconds(2.1);
  EXPECT_FALSE(obj.activeSelf()) << "gone 3 s after the impact";
  // The cloud is switched off without being killed, so KilledEvent stays silent and no wave is
  // sent out.
  EXPECT_EQ(killed.count, 0);
  EXPECT_EQ(ActiveEffects(EffectName::Wave), 0);
  // With 6.1 s gone since the impact, the 5 s shock has run its full length, even though the cloud
  // that caused it is long back in its pool.
  RunSeconds(3);
  EXPECT_LE(HealthOf(ship)._Health(), 10 - 3 + 1e-3f) << "the whole 5 s shock";
}

TEST_F(ObstacleField, ACloudElectrifiesAsteroidsAndAddsDamageAtEveryTouch) {
  Launch(ObstacleName::Cloud_Electric, Vec3(0));
  engine::GameObject& rock = Launch(ObstacleName::Ast_B1, Vec3(6, 0, 0), Vec3(-4, 0, 0));
  const float authored = ObstacleOf(rock).DamageValue();
  // The damage one touch is expected to add, written as a plain number, so it has to be changed
  // along with the cloud's own value.
  const float electricDamage = 0.5f;
  ASSERT_TRUE(RunUntil([&] { return rock.GetComponent<Korvel::Asteroid>()->IsElectric(); }, 2));
  // The rock travels on for another half second, and neither the speed factor nor the extra damage
  // may be applied again within the same touch.
  RunSeconds(0.5);
  EXPECT_NEAR(VelocityOf(rock).x, -4 * Korvel::Asteroid::kElectricSpeedFactor, 1e-4f) << "once";
  EXPECT_FLOAT_EQ(ObstacleOf(rock).DamageValue(), authored + electricDamage);
  // Out and in again: already electric, but more damaging still.
  rock.GetComponent<engine::Rigidbody>()->velocity = Vec3(0);
  rock.transform().SetPosition(Vec3(20, 0, 0));
  // These frames let the physics notice that the rock has left. Without them its return might not
  // count as a new touch.
  RunFrames(3);
  rock.transform().SetPosition(Vec3(0));
  RunFrames(3);
  EXPECT_FLOAT_EQ(ObstacleOf(rock).DamageValue(), authored + 2 * electricDamage);
  // The second touch adds damage but must not attach a second effect to a rock that is already
  // electric.
  EXPECT_EQ(ActiveEffects(EffectName::Electric), 1);
}

TEST_F(ObstacleField, ElectricityJumpsFromRockToRock) {
  engine::GameObject& first = Launch(ObstacleName::Ast_S1, Vec3(0), Vec3(1, 0, 0));
  // Electrified directly, so with no cloud in the field the second rock can get its charge only
  // from this one.
  first.GetComponent<Korvel::Asteroid>()->Electrify();
  engine::GameObject& second = Launch(ObstacleName::Ast_B1, Vec3(2.5f, 0, 0));
  // The first rock's sparks reach a little beyond it.
  EXPECT_TRUE(RunUntil([&] { return second.GetComponent<Korvel::Asteroid>()->IsElectric(); }, 1));
  EXPECT_EQ(ActiveEffects(EffectName::Electric), 2);
}

TEST_F(ObstacleField, AKilledCloudSendsOutAWaveAndAKilledParticleExplodes) {
  engine::GameObject& cloud = Launch(ObstacleName::Cloud_Electric, Vec3(0));
  // Placed 20 units away so that the two hazards do not touch before they are killed.
  engine::GameObject& particle = Launch(ObstacleName::Energy_Particle, Vec3(0, 0, 20));
  RunFrames(1);
  HealthOf(cloud).Kill();
  HealthOf(particle).Kill();
  // The effects and sounds are checked before another frame runs, so they must be started by the
  // kill itself.
  EXPECT_EQ(ActiveEffects(EffectName::Wave), 1);
  EXPECT_EQ(Korvel::SoundManager::PlayCount("electric_cloud"), 1);
  EXPECT_EQ(ActiveEffects(EffectName::EnergyExplosion), 1);
  EXPECT_EQ(Korvel::SoundManager::PlayCount("fire_explosion"), 1);
  RunSeconds(4);
  EXPECT_EQ(ActiveEffects(EffectName::Wave) + ActiveEffects(EffectName::EnergyExplosion), 0) << "back in their pools";
}

TEST_F(ObstacleField, AParticleGrowsWilderWithDamageAndStartsFreshWhenReused) {
  engine::GameObject& obj = Launch(ObstacleName::Energy_Particle, Vec3(0));
  RunFrames(1);
  auto& particle = *obj.GetComponent<Korvel::EnergyParticle>();
  HealthOf(obj).TakeDamage(HealthOf(obj).MaxHealth() / 2);
  engine::ParticleSystem& energy = *particle.vfxEnergy;
  // targetSize is added on top of the initial size and is not an end value. With an initial size
  // of 1 and a target of 2, half damage gives 1 + 0.5 * 2 = 2.
  EXPECT_FLOAT_EQ(energy.main.startSize.constant(), particle.initSize + 0.5f * particle.targetSize);
  // The noise, unlike the size, moves towards its maximum. From 0.2 with a maximum of 1, half
  // damage gives 0.2 + 0.5 * 0.8 = 0.6.
  EXPECT_FLOAT_EQ(
      energy.noise.strength.constant(),
      particle.initNoiseStrength + 0.5f * std::fabs(particle.maxNoiseStrength - particle.initNoiseStrength));
  EXPECT_FLOAT_EQ(energy.noise.frequency, particle.initNoiseFrequency + 0.5f * std::fabs(particle.maxNoiseFrequency -
                                                                                         particle.initNoiseFrequency));
  HealthOf(obj).ForceDisable();
  // The energy reference belongs to the first object, so the same one must come back, and the
  // launch has to reset its values before any frame runs.
  ASSERT_EQ(&Launch(ObstacleName::Energy_Particle, Vec3(0)), &obj);
  EXPECT_FLOAT_EQ(energy.main.startSize.constant(), particle.initSize);
  EXPECT_FLOAT_EQ(energy.noise.strength.constant(), particle.initNoiseStrength);
}

TEST_F(ObstacleField, AParticleTouchingTheShipBurnsItOnceAndBurnsAwayWithoutExplosionOrScore) {
  engine::GameObject& ship = Ship(Vec3(0), 10);
  engine::GameObject& obj = Launch(ObstacleName::Energy_Particle, Vec3(0, 0, 5), Vec3(0, 0, -10));
  auto& particle = *obj.GetComponent<Korvel::EnergyParticle>();
  Counter killed;
  killed.Watch(HealthOf(obj).KilledEvent);
  // The particle covers the 5 units to the ship's centre in half a second at most, so a limit of 1
  // s is ample.
  ASSERT_TRUE(RunUntil([&] { return particle.burning; }, 1));
  EXPECT_EQ(VelocityOf(obj), Vec3(0));
  EXPECT_EQ(ActiveEffects(EffectName::BurnFlame), 1);
  // The ship leaves and touches it again: nothing more.
  ship.transform().SetPosition(Vec3(0, 0, -20));
  // The ship has to be away for a few frames so that its return is a real second contact and not a
  // continuation of the first.
  RunFrames(3);
  ship.transform().SetPosition(Vec3(0));
  RunFrames(3);
  EXPECT_EQ(ActiveEffects(EffectName::BurnFlame), 1);
  EXPECT_FALSE(obj.GetComponent<engine::Collider>()->enabled()) << "it can be neither shot nor blown up now";

  // The wait comes on top of the six frames already run since the touch.
  RunSeconds(0.95);
  EXPECT_EQ(particle.vfxMain->main.maxParticles, 0) << "faded out within its first second";
  EXPECT_TRUE(obj.activeSelf());
  RunSeconds(1.1);
  EXPECT_FALSE(obj.activeSelf());
  EXPECT_EQ(killed.count, 0);
  EXPECT_EQ(ActiveEffects(EffectName::EnergyExplosion), 0);
  // Fading works by cutting maxParticles to 0. Unless it is put back before reuse, the next
  // particle from the pool would emit nothing.
  EXPECT_EQ(particle.vfxMain->main.maxParticles, particle.maxMain) << "restored for the next use";
  RunSeconds(1);
  // One burn costs the ship 1.2 health in all, leaving 8.8. A second burn from the repeated
  // contact would take it lower.
  EXPECT_NEAR(HealthOf(ship)._Health(), 10 - 1.2f, 1e-4f);
}

TEST_F(ObstacleField, AParticleKilledWhileBurningAwayDoesNotExplode) {
  Ship(Vec3(0));
  engine::GameObject& obj = Launch(ObstacleName::Energy_Particle, Vec3(0, 0, 3), Vec3(0, 0, -10));
  ASSERT_TRUE(RunUntil([&] { return obj.GetComponent<Korvel::EnergyParticle>()->burning; }, 1));
  // This is a real kill, unlike the quiet end of a burn, so the particle has to hold back its
  // explosion and sound because it is already burning.
  HealthOf(obj).Kill();
  EXPECT_EQ(ActiveEffects(EffectName::EnergyExplosion), 0);
  EXPECT_EQ(Korvel::SoundManager::PlayCount("fire_explosion"), 0);
}

TEST_F(ObstacleField, APulsingVolumeStingsTheShipAndElectrifiesRocksOnlyWhileOn) {
  engine::GameObject& pulse = engine().CreateGameObject("Pulse");
  pulse.SetActive(false);
  pulse.SetTag(Korvel::TagReferences::Effect());
  pulse.AddComponent<engine::Rigidbody>().isKinematic = true;
  auto& volume = pulse.AddComponent<engine::SphereCollider>();
  volume.isTrigger = true;
  volume.radius = 2;
  auto& effect = pulse.AddComponent<Korvel::ElectricEffect>();
  // The collider, damage and rate are given while the object is off, since the first pulse begins
  // as soon as it is switched on.
  effect.myCollider = &volume;
  effect.damage = 0.5f;
  effect.rate = 1;
  pulse.SetActive(true);
  engine::GameObject& ship = Ship(Vec3(1, 0, 0), 10);
  // At a rate of 1 the pulses begin at 0 s and 1 s. The checks fall at 0.1 s (on), 0.4 s (off),
  // 0.7 s (still off) and 1.2 s (after the second pulse has begun).
  RunSeconds(0.1);
  EXPECT_TRUE(volume.enabled());
  RunSeconds(0.3);
  EXPECT_FALSE(volume.enabled());
  // The rock appears inside the radius of 2 while the volume is off, so it must stay uncharged
  // until the next pulse.
  engine::GameObject& rock = Launch(ObstacleName::Ast_S1, Vec3(-1, 0, 0));
  RunSeconds(0.3);
  EXPECT_FALSE(rock.GetComponent<Korvel::Asteroid>()->IsElectric()) << "between pulses";
  RunSeconds(0.5);
  EXPECT_TRUE(rock.GetComponent<Korvel::Asteroid>()->IsElectric());
  // Two pulses have reached the ship, leaving 10 - 2 * 0.5 = 9. Staying inside the volume must not
  // cost more than one sting per pulse.
  EXPECT_FLOAT_EQ(HealthOf(ship)._Health(), 10 - 2 * effect.damage) << "one sting a pulse";
  pulse.SetActive(false);
  pulse.SetActive(true);
  EXPECT_TRUE(volume.enabled()) << "a fresh pulse each time it is switched on";
}
