// The contact rules between obstacles and with the ship, kind by kind.
#include "ObstacleTestKit.h"
#include "obstacles/Asteroid.h"
#include "obstacles/AsteroidCollision.h"
#include "obstacles/ComplexObstacle.h"
#include "obstacles/Crystal.h"

using engine::Vec3;
using Korvel::ObstacleName;
using obstacle_tests::Counter;

namespace {
// Sets two objects close enough to touch, runs three frames and reads who is left, with how many
// hit points and after which kill events. Between obstacles the outcome rests on hit points: the
// weaker one breaks, equals both break, and a crystal first strikes an asteroid with three times
// its damage value. Contact with the ship instead removes the obstacle without a kill. Counters
// have to watch before the frames run, since the contact happens inside them, and SetHitPoints has
// to come before them too, because it ends the object's current life and starts a new one.
void SetHitPoints(engine::GameObject& obj, float hitPoints) {
  // Hit points are refilled on enabling, so the new maximum takes effect on the next life.
  obj.SetActive(false);
  obj.GetComponent<Korvel::Health>()->maxHealth = hitPoints;
  obj.SetActive(true);
}
}  // namespace

TEST_F(ObstacleField, EveryKindHurtsTheShipAndDiesWithoutKillOrDebris) {
  for (ObstacleName kind :
       {ObstacleName::Ast_S1, ObstacleName::Ast_B1, ObstacleName::Crystal, ObstacleName::Probe_CUE}) {
    SCOPED_TRACE(Korvel::EnumName(kind));
    engine::GameObject& ship = Ship(Vec3(0), 100);
    engine::GameObject& obstacle = Launch(kind, Vec3(0.5f, 0, 0));
    // Read before the contact, while the obstacle is still in play.
    const float damage = ObstacleOf(obstacle).DamageValue();
    Counter killed;
    killed.Watch(HealthOf(obstacle).KilledEvent);
    RunFrames(3);
    EXPECT_FALSE(obstacle.activeSelf());
    // Losing exactly one damage value over three frames also shows that a single contact is not
    // counted again in later frames.
    EXPECT_FLOAT_EQ(HealthOf(ship)._Health(), 100 - damage);
    EXPECT_EQ(killed.count, 0);
    EXPECT_EQ(ActiveCount(ObstacleName::Ast_B1_Debris) + ActiveCount(ObstacleName::Crystal_Debris), 0);
    // The destruction is completed in the following frame; without it the old ship would still be
    // in place when the next kind is launched there.
    engine::Destroy(&ship);
    RunFrames(1);
  }
}

TEST_F(ObstacleField, AsteroidsOfEqualHitPointsBothBreak) {
  Counter byOther;
  byOther.Watch(Korvel::AsteroidCollision::AsteroidKilledByOtherAsteroidEvent);
  engine::GameObject& a = Launch(ObstacleName::Ast_S1, Vec3(0));
  engine::GameObject& b = Launch(ObstacleName::Ast_S1, Vec3(0.6f, 0, 0));
  Counter aKilled, bKilled;
  aKilled.Watch(HealthOf(a).KilledEvent);
  bKilled.Watch(HealthOf(b).KilledEvent);
  RunFrames(3);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  EXPECT_EQ(aKilled.count, 1);
  EXPECT_EQ(bKilled.count, 1);
  // The event is shared by the whole class and is raised once for each rock that breaks, so this
  // pair gives 2.
  EXPECT_EQ(byOther.count, 2);
}

TEST_F(ObstacleField, TheWeakerAsteroidBreaksAndTheStrongerIsUntouched) {
  Counter byOther;
  byOther.Watch(Korvel::AsteroidCollision::AsteroidKilledByOtherAsteroidEvent);
  engine::GameObject& small = Launch(ObstacleName::Ast_S1, Vec3(0));
  engine::GameObject& big = Launch(ObstacleName::Ast_B1, Vec3(1.5f, 0, 0));
  RunFrames(3);
  EXPECT_FALSE(small.activeSelf());
  EXPECT_TRUE(big.activeSelf());
  // The stronger rock does not lose the weaker one's hit points or damage value; the comparison
  // alone decides.
  EXPECT_FLOAT_EQ(HealthOf(big)._Health(), HealthOf(big).MaxHealth());
  EXPECT_EQ(byOther.count, 1);
}

TEST_F(ObstacleField, CrystalStrikesAnAsteroidWithThreeTimesItsDamage) {
  Counter byCrystal;
  byCrystal.Watch(Korvel::Asteroid::DestoyedByCrystalEvent);
  // A rock that does not break, so no debris joins the fight.
  engine::GameObject& rock = Launch(ObstacleName::Ast_S1, Vec3(0));
  SetHitPoints(rock, 10);
  engine::GameObject& crystal = Launch(ObstacleName::Crystal, Vec3(1, 0, 0));
  ObstacleOf(crystal).damageValue = 4;  // D = 12
  Counter rockKilled;
  rockKilled.Watch(HealthOf(rock).KilledEvent);
  RunFrames(3);
  EXPECT_FALSE(rock.activeSelf()) << "10 hit points take 12";
  EXPECT_EQ(rockKilled.count, 1);
  EXPECT_TRUE(crystal.activeSelf()) << "the rock's -2 is not above the crystal's hit points";
  // A rock brought below 0 by the strike does no damage in return.
  EXPECT_FLOAT_EQ(HealthOf(crystal)._Health(), HealthOf(crystal).MaxHealth());
  EXPECT_EQ(byCrystal.count, 1);
}

TEST_F(ObstacleField, CrystalLosesToAnAsteroidThatOutlastsItsStrike) {
  Counter byCrystal;
  byCrystal.Watch(Korvel::Asteroid::DestoyedByCrystalEvent);
  engine::GameObject& rock = Launch(ObstacleName::Ast_B1, Vec3(0));
  // With 30 hit points the rock still has more than the crystal after the strike, and that
  // remainder is what breaks the crystal.
  SetHitPoints(rock, 30);
  engine::GameObject& crystal = Launch(ObstacleName::Crystal, Vec3(2, 0, 0));
  // The strike is three times the crystal's damage value; a value of 4, for example, would leave
  // the rock at 30 - 12 = 18.
  const float strike = 3 * ObstacleOf(crystal).DamageValue();
  // The crystal's debris strikes the rock too afterwards; what counts is the rock at the
  // crystal's death.
  float rockAtCrystalDeath = 0;
  Vec3 rockHitAt(0);
  // The handler runs during the crystal's death, inside RunFrames, and so catches the rock's state
  // before the debris can change it.
  HealthOf(crystal).KilledEvent.Subscribe([&] {
    rockAtCrystalDeath = HealthOf(rock)._Health();
    rockHitAt = rock.GetComponent<Korvel::ComplexObstacle>()->lastHitPos;
  });
  RunFrames(3);
  EXPECT_TRUE(rock.activeSelf());
  EXPECT_FLOAT_EQ(rockAtCrystalDeath, 30 - strike);
  EXPECT_NEAR(engine::math::Length(rockHitAt - Vec3(2, 0, 0)), 0, 1e-4f)
      << "a breaking rock is hit where the crystal is";
  EXPECT_FALSE(crystal.activeSelf());
  // The rock was struck but survived, and the event stands for a rock destroyed by a crystal, not
  // for a hit.
  EXPECT_EQ(byCrystal.count, 0);
}

TEST_F(ObstacleField, CrystalsAgainstCrystals) {
  struct Case {
    float first, second;
    bool firstSurvives, secondSurvives;
  };
  // Equal hit points break both; otherwise the one with more survives, and the swapped third case
  // shows that launch order does not matter.
  for (const Case& c : {Case{6, 6, false, false}, Case{6, 9, false, true}, Case{9, 6, true, false}}) {
    SCOPED_TRACE(std::to_string(c.first) + " vs " + std::to_string(c.second));
    engine::GameObject& a = Launch(ObstacleName::Crystal, Vec3(0));
    SetHitPoints(a, c.first);
    engine::GameObject& b = Launch(ObstacleName::Crystal, Vec3(1, 0, 0));
    SetHitPoints(b, c.second);
    RunFrames(3);
    EXPECT_EQ(a.activeSelf(), c.firstSurvives);
    EXPECT_EQ(b.activeSelf(), c.secondSurvives);
    // A survivor left here would take part in the next case, since each pair is launched at the
    // same two places.
    HealthOf(a).ForceDisable();
    HealthOf(b).ForceDisable();
    RunFrames(1);
    // Debris of the broken ones would be in the way of the next case.
    for (const auto& set : pools().obstaclePool.at(ObstacleName::Crystal_Debris).Instances()) set->SetActive(false);
  }
}

TEST_F(ObstacleField, ProbeBreaksWeakerObstaclesAndStillTakesTheirDamage) {
  engine::GameObject& probe = Launch(ObstacleName::Probe_Exploria, Vec3(0));
  engine::GameObject& rock = Launch(ObstacleName::Ast_S1, Vec3(1, 0, 0));
  const float probeHp = HealthOf(probe).MaxHealth();
  // The case depends on the probe being the stronger one, so the test stops here if the content no
  // longer has it so.
  ASSERT_LT(HealthOf(rock).MaxHealth(), probeHp);
  const float rockDamage = ObstacleOf(rock).DamageValue();
  Counter rockKilled;
  rockKilled.Watch(HealthOf(rock).KilledEvent);
  RunFrames(3);
  EXPECT_FALSE(rock.activeSelf());
  EXPECT_EQ(rockKilled.count, 1);
  EXPECT_TRUE(probe.activeSelf());
  // Unlike a stronger asteroid, which keeps its full health, the probe pays the rock's damage
  // value even though it wins.
  EXPECT_FLOAT_EQ(HealthOf(probe)._Health(), probeHp - rockDamage);
}

TEST_F(ObstacleField, ProbesOfEqualHitPointsBothBreak) {
  engine::GameObject& a = Launch(ObstacleName::Probe_CUE, Vec3(0));
  engine::GameObject& b = Launch(ObstacleName::Probe_CUE, Vec3(1, 0, 0));
  Counter killed;
  // Both kills go into one counter, so 2 together with both probes inactive means that each was
  // killed once.
  killed.Watch(HealthOf(a).KilledEvent);
  killed.Watch(HealthOf(b).KilledEvent);
  RunFrames(3);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  EXPECT_EQ(killed.count, 2);
}

TEST_F(ObstacleField, ProbeFacingAStrongerObstacleOnlyTakesItsDamage) {
  engine::GameObject& probe = Launch(ObstacleName::Probe_Exploria, Vec3(0));
  engine::GameObject& rock = Launch(ObstacleName::Ast_B1, Vec3(2, 0, 0));
  ASSERT_GT(HealthOf(rock).MaxHealth(), HealthOf(probe).MaxHealth());
  RunFrames(3);
  EXPECT_TRUE(rock.activeSelf());
  // The stronger rock stays at full health, so the probe deals no damage in a contact that it does
  // not win.
  EXPECT_FLOAT_EQ(HealthOf(rock)._Health(), HealthOf(rock).MaxHealth());
  EXPECT_FLOAT_EQ(HealthOf(probe)._Health(), HealthOf(probe).MaxHealth() - ObstacleOf(rock).DamageValue());
}

TEST_F(ObstacleField, EnergyParticleSetsAnAsteroidBurningOnce) {
  engine::GameObject& rock = Launch(ObstacleName::Ast_S1, Vec3(0), Vec3(0, 0, -4));
  // Noted before the contact because burning raises the damage value.
  const float authored = ObstacleOf(rock).DamageValue();
  // The particles sit on opposite sides at equal distance, so both reach the rock and the second
  // one tests that burning is not applied again.
  for (float x : {0.6f, -0.6f}) Launch(ObstacleName::Energy_Particle, Vec3(x, 0, 0));
  RunFrames(3);
  auto* asteroid = rock.GetComponent<Korvel::Asteroid>();
  EXPECT_TRUE(asteroid->Burning());
  EXPECT_FLOAT_EQ(ObstacleOf(rock).DamageValue(), authored + 1) << "burnDamage added once for two particles";
  // 4 plus 5 for burning is 9; burning twice would give 14.
  EXPECT_NEAR(engine::math::Length(rock.GetComponent<engine::Rigidbody>()->velocity), 9, 1e-4f);
  EXPECT_EQ(ActiveEffects(Korvel::VFXName::AsteroidFlame), 1);
  EXPECT_EQ(ActiveCount(ObstacleName::Energy_Particle), 2) << "the particles are not hurt by it";
}
