// Asteroid states (burning, electric), the class-wide destruction events and the effects an
// asteroid takes and gives back.
#include <string>
#include <vector>

#include "ObstacleTestKit.h"
#include "engine/render/ParticleSystem.h"
#include "obstacles/Asteroid.h"
#include "services/SoundManager.h"

using engine::Vec3;
using Korvel::Asteroid;
using Korvel::ObstacleName;

namespace {
// Takes asteroids through burning, electric charge and death, and checks their speed, the events
// raised and the effects in use. Each test launches a rock, changes its state, mostly ends its
// life through its Health, and then counts active effects or recorded events. The way it ends
// matters: Kill and Death bring the explosion and its sound, ForceDisable does not, yet the
// destruction events come with ForceDisable too. The events belong to the Asteroid class, so
// DestructionLog hears every rock in play, not a chosen one.
engine::Vec3 VelocityOf(engine::GameObject& obj) { return obj.GetComponent<engine::Rigidbody>()->velocity; }

// Records the order of the three destruction events.
struct DestructionLog {
  // One word per event in the order of arrival, so a single comparison checks both order and
  // number.
  std::vector<std::string> raised;
  DestructionLog() {
    Asteroid::DestroyedByEnergyParticleEvent.Subscribe([this] { raised.push_back("energy"); });
    Asteroid::DestroyedByElectricCloudEvent.Subscribe([this] { raised.push_back("cloud"); });
    Asteroid::DestoyedByCrystalEvent.Subscribe([this] { raised.push_back("crystal"); });
  }
};
}  // namespace

TEST_F(ObstacleField, BurningAndElectrifyingSpeedUpOnceEach) {
  engine::GameObject& rock = Launch(ObstacleName::Ast_S1, Vec3(0), Vec3(0, 0, -4));
  Asteroid& asteroid = *rock.GetComponent<Asteroid>();
  asteroid.Electrify();
  asteroid.Electrify();
  // 4 times 1.25 is 5; had the second call counted, the speed would be 6.25.
  EXPECT_NEAR(VelocityOf(rock).z, -5, 1e-5f);
  asteroid.Burn();
  asteroid.Burn();
  // 5 from the step before plus 5 for burning is 10; a second burn would have made it 15.
  EXPECT_NEAR(VelocityOf(rock).z, -10, 1e-5f) << "5 faster after the earlier 1.25 factor";
  EXPECT_TRUE(asteroid.Burning());
  EXPECT_TRUE(asteroid.IsElectric());
  EXPECT_EQ(ActiveEffects(Korvel::VFXName::AsteroidFlame), 1);
  EXPECT_EQ(ActiveEffects(Korvel::EffectName::Electric), 1);

  engine::GameObject& standing = Launch(ObstacleName::Ast_S1, Vec3(10, 0, 0));
  standing.GetComponent<Asteroid>()->Burn();
  // Without a velocity there is no direction along which the extra 5 could be added.
  EXPECT_EQ(VelocityOf(standing), Vec3(0)) << "a standing asteroid stays standing";
}

TEST_F(ObstacleField, DestructionEventsFollowTheFlagsInOrderOnAnyDisabling) {
  DestructionLog events;
  engine::GameObject& rock = Launch(ObstacleName::Ast_S1, Vec3(0));
  Asteroid& asteroid = *rock.GetComponent<Asteroid>();
  // The flags are set crystal first, but the events are expected with crystal last: their order is
  // the asteroid's own, not that of the calls.
  asteroid.SetIsHitByCrystal(true);
  asteroid.SetIsHitByWaveEffect(true);
  asteroid.SetIsHitByExplosion(true);
  asteroid.Burn();
  HealthOf(rock).ForceDisable();
  EXPECT_EQ(events.raised, (std::vector<std::string>{"energy", "cloud", "crystal"}));
  EXPECT_FALSE(asteroid.IsHitByCrystal() || asteroid.IsHitByExplosion() || asteroid.IsHitByWaveEffect() ||
               asteroid.Burning() || asteroid.IsElectric());

  // The next life starts clean: burning alone raises nothing.
  events.raised.clear();
  // The pool may hand out the same object again, so a flag left over from the first life would
  // raise an event here.
  engine::GameObject& again = Launch(ObstacleName::Ast_S1, Vec3(0));
  again.GetComponent<Asteroid>()->Burn();
  HealthOf(again).Kill();
  EXPECT_TRUE(events.raised.empty());
}

TEST_F(ObstacleField, TrailFollowsTheAsteroidAndDiesOutAfterIt) {
  engine::GameObject& rock = Launch(ObstacleName::Ast_S1, Vec3(0), Vec3(10, 0, 0));
  rock.GetComponent<Asteroid>()->Burn();
  ASSERT_EQ(ActiveEffects(Korvel::VFXName::AsteroidTrail), 1);
  // At speed 10 the rock travels 5 units in this time, so effects left at the start would miss the
  // 0.25 tolerance by far.
  RunSeconds(0.5);
  Asteroid& asteroid = *rock.GetComponent<Asteroid>();
  ASSERT_TRUE(asteroid.vfxTrail);
  EXPECT_NEAR(asteroid.vfxTrail->transform().position().x, rock.transform().position().x, 0.25f);
  EXPECT_NEAR(asteroid.flame->transform().position().x, rock.transform().position().x, 0.25f);

  HealthOf(rock).Kill();
  // The asteroid lets go of its trail in the moment of death, while the trail itself stays active
  // until its particles have died out.
  EXPECT_FALSE(asteroid.vfxTrail);
  EXPECT_EQ(ActiveEffects(Korvel::VFXName::AsteroidTrail), 1) << "the last particles still fly";
  EXPECT_EQ(ActiveEffects(Korvel::VFXName::AsteroidExplosion), 1);
  EXPECT_EQ(Korvel::SoundManager::PlayCount("rock_break"), 1);
  RunSeconds(1.1);
  EXPECT_EQ(ActiveEffects(Korvel::VFXName::AsteroidTrail), 0);
  EXPECT_EQ(ActiveEffects(Korvel::VFXName::AsteroidFlame), 1) << "a stopped flame dies out for 2 s";
  // Now 2.1 s after the death, just past the flame's 2 s.
  RunSeconds(1.0);
  EXPECT_EQ(ActiveEffects(Korvel::VFXName::AsteroidExplosion), 0);
  EXPECT_EQ(ActiveEffects(Korvel::VFXName::AsteroidFlame), 0);
}

TEST_F(ObstacleField, ContactDeathAlsoExplodesButForcedDisablingDoesNot) {
  engine::GameObject& rock = Launch(ObstacleName::Ast_S1, Vec3(0));
  RunFrames(1);  // the behaviour hears of deaths from its first frame on
  HealthOf(rock).Death();
  EXPECT_EQ(ActiveEffects(Korvel::VFXName::AsteroidExplosion), 1);
  engine::GameObject& other = Launch(ObstacleName::Ast_S1, Vec3(0));
  HealthOf(other).ForceDisable();
  // No time has passed, so this is still the first rock's explosion; another from the forced
  // disabling would make it 2.
  EXPECT_EQ(ActiveEffects(Korvel::VFXName::AsteroidExplosion), 1);
  EXPECT_EQ(Korvel::SoundManager::PlayCount("rock_break"), 1);
}
