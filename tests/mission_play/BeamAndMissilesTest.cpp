// The beam and the missiles in the game scene: the beam's target choice and sweep, its damage and
// impact rate; the missile racks' loading, order, reset on a hit and launch; the missile's
// explosion; and every effect and projectile back in its pool afterwards.
#include <gtest/gtest.h>

#include "GameSceneTest.h"
#include "core/GamePool.h"
#include "core/TagReferences.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "mission/BulletLauncher.h"
#include "combat/Health.h"
#include "mission/LaserBeam.h"
#include "mission/MissileBehaviour.h"
#include "mission/PlayerController.h"
#include "mission/TurretMissile.h"
#include "mission/TurretRotation.h"
#include "mission/WaveController.h"
#include "obstacles/ObstacleManager.h"
#include "services/SoundManager.h"
#include "ui/ingame/UI_Player.h"
#include "engine/render/Camera.h"
#include "scenes/HudAssembly.h"

namespace {

using Korvel::GameController;
using Korvel::GamePool;
using Korvel::LaserBeam;
using Korvel::TurretLaser;
using Korvel::TurretMissile;
using mission_test::GameSceneTest;
using mission_test::ParkedRockMission;

// Active instances of a pool.
template <class Pool>
int ActiveIn(const Pool& pool) {
  int n = 0;
  // Instances given back stay in this list and merely become inactive, so its size is not the
  // number in use. An empty reference is skipped before its state is asked for.
  for (const auto& ref : pool.Instances())
    if (ref && ref->activeSelf()) ++n;
  return n;
}

// Puts a running mission around the ship's weapons. Start has to come first, since Aim and
// LaunchBeam use the pointers it sets. A beam test then spawns its target, runs a few frames so
// the target is in place, aims, and launches; missile tests take the racks from the ship that
// Start returns and drive their timers directly.
class BeamAndMissilesTest : public GameSceneTest {
 protected:
  GameController& Start() {
    GameController& game = Play(ParkedRockMission());
    // Googletest's ASSERT macros need a function returning void, so a wave that has not appeared
    // within 8 s is recorded as a failure here and Start carries on.
    EXPECT_TRUE(RunUntil([] { return !Korvel::ObstacleManager::instance()->NoObstacles(); }, 8));
    RunSeconds(0.5);
    cannon = game.ship->turretLaser.Get();
    beam = cannon->laserBeam.Get();
    return game;
  }
  // A still obstacle of that kind on the play plane, field coordinates 0..1 across and up.
  static engine::GameObject& Spawn(Korvel::ObstacleName kind, float across, float up) {
    Korvel::ObstacleProperty p = mission_test::Group(1);
    p.obstacleName = kind;
    // The curve begins and ends at the same point, which is what holds the obstacle still while it
    // is aimed at.
    p.curve = engine::KeyedCurve::Linear(across, up, across, up);
    engine::GameObject* obj = Korvel::WaveController::SpawnObstacle(p, 0);
    EXPECT_NE(obj, nullptr);
    return *obj;
  }
  void Aim(const engine::Vec3& at) {
    // Tests launch straight after aiming, so the turret has to be on target by the single frame
    // that LaunchBeam runs.
    cannon->turretRotation->TurnToTarget(at, engine::Vec3(0), true);
  }
  void LaunchBeam() {
    // Fills the charge to its full value, then lets one frame pass so that the cannon can take
    // note of it before the launch is requested.
    cannon->power = cannon->powerDuration;
    RunFrames(1);
    cannon->LaunchLaserBeam();
  }
  // Both pointers are borrowed from the ship of the running game and stay null until Start has
  // run.
  TurretLaser* cannon = nullptr;
  LaserBeam* beam = nullptr;
};

// ---- target choice ----

TEST_F(EngineTest, TheBeamTakesTheNearestHitThatCountsAndTheFirstOfEquallyNearOnes) {
  auto volume = [&](const char* name, const std::string& tag) -> engine::Collider* {
    engine::GameObject& go = engine().CreateGameObject(name);
    go.SetTag(tag);
    // The game object owns the collider; the pointer serves as the identity that the hit list and
    // the ignored volume are compared by.
    return &go.AddComponent<engine::BoxCollider>();
  };
  engine::Collider* rockA = volume("RockA", "Entity");
  engine::Collider* rockB = volume("RockB", "Entity");
  engine::Collider* spark = volume("Spark", Korvel::TagReferences::Effect());
  engine::Collider* hull = volume("Hull", "Player");
  using Hit = engine::RaycastHit;
  // With the start at the origin, a hit's distance is simply the length of its point.
  const engine::Vec3 start(0);
  struct Case {
    const char* what;
    std::vector<Hit> hits;
    // An index into the full hit list, dropped entries included, or -1 when no hit counts.
    int expected;
  };
  const std::vector<Case> cases = {
      {"nothing hit", {}, -1},
      {"only an effect and the ignored volume", {{spark, {0, 0, 1}}, {hull, {0, 0, 0}}}, -1},
      {"an effect in front does not stop it", {{spark, {0, 0, 2}}, {rockA, {0, 0, 5}}}, 1},
      {"the ship's own volume never does", {{hull, {0, 0, 0}}, {rockB, {0, 0, 7}}, {rockA, {0, 0, 6}}}, 2},
      {"nearest by the hit point, not by the list order", {{rockA, {0, 0, 9}}, {rockB, {1, 0, 3}}}, 1},
      {"equally near: the first in the sweep's order", {{rockB, {3, 0, 4}}, {rockA, {0, 0, 5}}}, 0},
      {"equally near after a dropped effect", {{spark, {0, 0, 1}}, {rockA, {0, 0, 5}}, {rockB, {5, 0, 0}}}, 1},
  };
  // For the points (3, 0, 4) and (0, 0, 5) both distances are 5, so the earlier index 0 is
  // expected. With an effect at distance 1 placed in front of two such hits, the effect is passed
  // over and the answer is 1, not 0.
  for (const Case& c : cases) EXPECT_EQ(LaserBeam::NearestHit(start, c.hits, hull), c.expected) << c.what;
}

// ---- the beam in play ----

TEST_F(BeamAndMissilesTest, TheBeamEndsOnTheNearestObstacleAndKillsASmallOneAtOnce) {
  GameController& game = Start();
  // Along one line from the turret: an effect's volume, a small rock, a big one.
  const engine::Vec3 pivot = cannon->turretRotation->Pivot()->position();
  const engine::Vec3 dir = engine::math::Normalized(engine::Vec3(8, 0, 18));
  engine::GameObject& far = Spawn(Korvel::ObstacleName::Ast_B1, 0.8f, 0.4f);
  engine::GameObject& small = engine().CreateGameObject("Pebble");  // 1 hit point
  small.SetTag("Entity");
  small.AddComponent<engine::SphereCollider>().isTrigger = true;
  small.AddComponent<Korvel::Health>().maxHealth = 1;
  // All three targets share one ray from the pivot: the effect at 8, the small rock at 14 and the
  // big one at 24. Nearness alone would pick the effect, so the test fails if its tag is not
  // respected.
  far.transform().SetPosition(pivot + dir * 24.0f);
  small.transform().SetPosition(pivot + dir * 14.0f);
  engine::GameObject& spark = engine().CreateGameObject("Spark");
  spark.SetTag(Korvel::TagReferences::Effect());
  spark.AddComponent<engine::BoxCollider>().isTrigger = true;
  spark.transform().SetPosition(pivot + dir * 8.0f);
  const engine::Vec3 from = cannon->bulletSpawn->position();
  // Gives the new objects time to start and their moved colliders time to take their places before
  // health is read and the beam sweeps.
  RunFrames(2);
  Korvel::Health& bigHealth = *far.GetComponent<Korvel::Health>();
  const float bigFull = bigHealth._Health();
  Aim(small.transform().position());
  LaunchBeam();  // its first frame runs at once
  EXPECT_FALSE(small.activeSelf()) << "one hit point: killed in the beam's first frame";
  EXPECT_FLOAT_EQ(bigHealth._Health(), bigFull) << "only the nearest takes damage";
  // The small rock is gone by now, so the same beam reaches further on its next frame without
  // being launched again.
  RunFrames(1);
  const engine::Vec3 end = beam->line->GetPosition(1);
  EXPECT_LT(end.z, far.transform().position().z);
  // The effect lies at about a third of the way to the big rock (8 of 24), so an end point beyond
  // half the distance cannot be on it. The check on z above gives the other bound: the line stops
  // at the near side, before the rock's centre.
  EXPECT_GT(engine::math::Distance(end, from), 0.5f * engine::math::Distance(far.transform().position(), from))
      << "the line ends on the big rock, past the effect";
  EXPECT_LT(bigHealth._Health(), bigFull);
  (void)game;
}

TEST_F(BeamAndMissilesTest, ABigObstacleWearsDownAtTheBeamsRateWithImpactsAtMostTenTimesASecond) {
  Start();
  engine::GameObject& rock = Spawn(Korvel::ObstacleName::Probe_CUE, 0.75f, 0.35f);  // 12 hit points
  RunFrames(2);
  Korvel::Health& health = *rock.GetComponent<Korvel::Health>();
  const float full = health._Health();
  // More than 10 hit points are needed for the rock to outlast the 0.7 s measurement, which takes
  // about 7.
  ASSERT_GT(full, 10);
  auto& impacts = GamePool::instance()->vfxPool.at(Korvel::VFXName::LaserImpact);
  // A round rate makes the times easy to follow: 7 hit points in 0.7 s, and 12 in 1.2 s.
  beam->damagePerSecond = 10;
  Aim(rock.transform().position());
  LaunchBeam();
  // Within 0.7 s no impact has ended yet (they last 0.8 s): the active ones are all that came.
  RunSeconds(0.7);
  // The tolerance of 0.35 hit points equals 0.035 s of beam time, which leaves room for the damage
  // arriving in whole frames.
  EXPECT_NEAR(full - health._Health(), beam->damagePerSecond * 0.7f, 0.35f);
  // At one impact per 0.1 s, 0.7 s gives 7, and one more at the very start makes 8 at most. The
  // lower bound is looser because an impact has to wait for the next frame after its interval is
  // over.
  EXPECT_GE(ActiveIn(impacts), 5);
  EXPECT_LE(ActiveIn(impacts), 8) << "impacts at most every 0.1 s";
  EXPECT_TRUE(rock.activeSelf());
  // The 0.7 s already spent and up to 0.8 s more make 1.5 s, enough for the 1.2 s that 12 hit
  // points need.
  ASSERT_TRUE(RunUntil([&] { return !rock.activeSelf(); }, 0.8)) << "12 hit points last about 1.2 s";
}

TEST_F(BeamAndMissilesTest, OneBeamAtATimeFadingOverItsLastHalfSecondAndItsImpactsGoBackToTheirPool) {
  GameController& game = Start();
  engine::GameObject& rock = Spawn(Korvel::ObstacleName::Probe_CUE, 0.75f, 0.35f);
  RunFrames(2);
  // Play counts add up over the game so far, so the checks compare against this starting value.
  const int sounds = Korvel::SoundManager::PlayCount("laser_beam");
  Aim(rock.transform().position());
  LaunchBeam();
  EXPECT_EQ(Korvel::SoundManager::PlayCount("laser_beam"), sounds + 1);
  RunSeconds(1);
  cannon->LaunchLaserBeam();
  EXPECT_EQ(Korvel::SoundManager::PlayCount("laser_beam"), sounds + 1) << "no second beam while one runs";
  // One second has passed already, so this stops 0.6 s before the beam's end, just ahead of the
  // fade. The next 0.2 s leave 0.4 s, inside the fade, and the 0.5 s after that go 0.1 s past the
  // end.
  RunSeconds(cannon->laserDuration - 1.6);
  EXPECT_FALSE(beam->cooling);
  RunSeconds(0.2);
  EXPECT_TRUE(beam->cooling) << "the visual fades over the last half second";
  RunSeconds(0.5);
  EXPECT_FALSE(cannon->launchingLaserBeam);
  // The last impacts may have started just before the beam ended, and they need their 0.8 s to run
  // out.
  RunSeconds(2);
  auto& impacts = GamePool::instance()->vfxPool.at(Korvel::VFXName::LaserImpact);
  // Without this, the count of 0 below would also hold if no impact had ever been created.
  EXPECT_GT(impacts.Instances().size(), 0u);
  EXPECT_EQ(ActiveIn(impacts), 0);
  (void)game;
}

// ---- missiles ----

TEST_F(BeamAndMissilesTest, RacksLoadOneByOneOnTheirLaunchPointsAndAHitRestartsTheLoad) {
  GameController& game = Start();
  TurretMissile& left = *game.ship->turretMissiles[0];
  TurretMissile& right = *game.ship->turretMissiles[1];
  ASSERT_TRUE(left.enable);
  int ammoEvents = 0;
  left.OnUpdateAmmo.Subscribe([&](int, int) { ++ammoEvents; });
  // Four seconds into a load, a hit restarts the full time.
  left.loadingTime = right.loadingTime = 1;
  left.ammo = right.ammo = 0;
  // The timer counts down, so half of the 1 s is left and no missile has been loaded when the hit
  // comes.
  RunSeconds(0.5);
  // Even a tenth of a hit point restarts the load, and it does so on both racks.
  ShipHealthOf(game).TakeDamage(0.1f);
  EXPECT_FLOAT_EQ(left.loadingTime, left.reloadDuration);
  EXPECT_FLOAT_EQ(right.loadingTime, right.reloadDuration);
  // Stops 0.1 s short of a full load and then goes 0.1 s past it, so a restart that kept part of
  // the old progress would show up as a missile loaded too early.
  RunSeconds(left.reloadDuration - 0.1);
  EXPECT_EQ(left.Ammo(), 0);
  RunSeconds(0.2);
  ASSERT_EQ(left.Ammo(), 1);
  EXPECT_EQ(ammoEvents, 1);
  // The first slot in launch-point order; the right rack's order is reversed.
  ASSERT_TRUE(left.missileContainers[0].InStock);
  EXPECT_EQ(left.missileContainers[0].Bullet->transform().parent(), left.bulletSpawns[0].Get());
  EXPECT_FALSE(left.missileContainers[1].InStock);
  EXPECT_GT(right.bulletSpawns[0]->localPosition().x, right.bulletSpawns.back()->localPosition().x)
      << "the right rack fills from the last tube of its authored order";
  EXPECT_EQ(right.missileContainers[0].Bullet->transform().parent(), right.bulletSpawns[0].Get());
  // A full rack stops counting.
  for (int i = 0; i < left.maxAmmo; ++i) {
    // A timer at 0 loads one missile in the next frame. One is loaded already, so the last pass
    // finds the rack full and tests that it takes no more.
    left.loadingTime = 0;
    RunFrames(1);
  }
  EXPECT_EQ(left.Ammo(), left.MaxAmmo());
  const float frozen = left.loadingTime;
  RunSeconds(1);
  EXPECT_EQ(left.Ammo(), left.MaxAmmo());
  EXPECT_FLOAT_EQ(left.loadingTime, frozen);
  // Between waves the weapons are off: no loading.
  right.Enable(false);
  const float paused = right.loadingTime;
  RunSeconds(1);
  EXPECT_FLOAT_EQ(right.loadingTime, paused);
}

TEST_F(BeamAndMissilesTest, AMissileFliesFromTheFirstLaunchPointAndExplodesOnTheObstacleItHits) {
  GameController& game = Start();
  TurretMissile& left = *game.ship->turretMissiles[0];
  TurretMissile& right = *game.ship->turretMissiles[1];
  right.Enable(false);  // only the loads the test makes
  left.loadingTime = 0;
  left.Enable(true);
  RunFrames(1);
  // One expired timer gives one missile, so it has to be set to 0 again for the second. Disabling
  // the rack afterwards holds it at 2.
  left.loadingTime = 0;
  RunFrames(1);
  left.Enable(false);
  ASSERT_EQ(left.Ammo(), 2);
  // Both missiles are noted now because the first container gives up its missile on firing.
  engine::GameObject* first = left.missileContainers[0].Bullet.Get();
  engine::GameObject* second = left.missileContainers[1].Bullet.Get();
  engine::GameObject& rock = Spawn(Korvel::ObstacleName::Ast_M1, 0.3f, 0.35f);
  RunFrames(2);
  const engine::Vec3 target = rock.transform().position();
  left.turretRotation->TurnToTarget(target, engine::Vec3(0), true);
  // A timer of 10 puts the launcher well past its interval, so the first shot goes out at once.
  // The second Fire follows with no frame in between and is held back by that interval.
  left.bulletLauncher->bulletTimer = 10;
  const int launches = Korvel::SoundManager::PlayCount("missile_launch");
  // The rack is disabled at this point and still fires: Enable(false) stops the loading, not a
  // direct call to Fire.
  left.Fire();
  EXPECT_EQ(left.Ammo(), 1);
  EXPECT_FALSE(left.missileContainers[0].InStock);
  EXPECT_TRUE(left.missileContainers[1].InStock);
  EXPECT_EQ(first->transform().parent(), nullptr) << "launched into the scene";
  EXPECT_EQ(Korvel::SoundManager::PlayCount("missile_launch"), launches + 1);
  // The remaining missile does not move up to the emptied first tube; it stays on its own launch
  // point.
  EXPECT_EQ(second->transform().parent(), left.bulletSpawns[1].Get());
  left.Fire();
  EXPECT_EQ(left.Ammo(), 1) << "the launcher's interval has not passed";

  auto& pools = *GamePool::instance();
  auto& explosions = pools.effectPool.at(Korvel::EffectName::MissileExplosion);
  auto& trails = pools.vfxPool.at(Korvel::VFXName::MissileTrail);
  EXPECT_EQ(ActiveIn(trails), 1);
  ASSERT_TRUE(RunUntil([&] { return !first->activeSelf(); }, 2));
  ASSERT_EQ(ActiveIn(explosions), 1);
  engine::GameObject* blast = nullptr;
  // The count above was exactly 1, so this loop finds that one explosion.
  for (auto& ref : explosions.Instances())
    if (ref->activeSelf()) blast = ref.Get();
  EXPECT_LT(engine::math::Distance(blast->transform().position(), target), 3.0f) << "at the place of the hit";
  // The missile's hit starts the explosion, and the explosion does its damage in the frames that
  // follow, so the rock is checked a little later.
  RunFrames(3);
  EXPECT_FALSE(rock.activeSelf()) << "the explosion does the damage";
  EXPECT_FLOAT_EQ(ShipHealthOf(game)._Health(), ShipHealthOf(game).MaxHealth());

  // Everything goes back to its pool: the missile, its trail once it has faded, the explosion.
  RunSeconds(2);
  EXPECT_EQ(ActiveIn(explosions), 0);
  EXPECT_EQ(ActiveIn(trails), 0);
  // Missiles waiting in the racks are active instances of this pool too. The fired one has to be
  // inactive again for the total to equal what the two racks hold.
  EXPECT_EQ(ActiveIn(pools.projectilePool.at(Korvel::ProjectileName::Missile_Standard)), left.Ammo() + right.Ammo())
      << "only the held ones are out of the pool";
}

TEST_F(BeamAndMissilesTest, InMissileModeTheFingerFiresVolleysUntilTheFirstRackIsEmpty) {
  GameController& game = Start();
  TurretMissile& left = *game.ship->turretMissiles[0];
  TurretMissile& right = *game.ship->turretMissiles[1];
  for (TurretMissile* rack : {&left, &right}) {
    for (int i = 0; i < 2; ++i) {
      rack->loadingTime = 0;
      RunFrames(1);
    }
    // Stops the loading at 2, so any later change in the count comes from firing.
    rack->Enable(false);
    ASSERT_EQ(rack->Ammo(), 2);
  }
  Korvel::PlayerController& player = *game.playerController;
  // Raises the HUD's own weapon mode event, so the change passes through the same handlers as a
  // press on the button.
  Korvel::MissionHudOf(game)->player->OnChangeWeaponMode.Invoke();
  ASSERT_EQ(player._WeaponMode(), Korvel::PlayerController::WeaponMode::Missile);
  const engine::Vec3 ahead = game.ship->transform().position() + engine::Vec3(0, 0, 15);
  const engine::Vec3 screen = game.cam->WorldToScreenPoint(ahead);
  // The touch is not released in this test, so the finger stays down and asks for one volley after
  // another.
  TouchDown(0, {screen.x, screen.y});
  // Waits frame by frame and stops in the one where the first rack fires, which is why the second
  // can still be seen with both missiles.
  ASSERT_TRUE(RunUntil([&] { return left.Ammo() < 2; }, 0.2));
  EXPECT_EQ(left.Ammo(), 1) << "the volley starts with the first rack";
  EXPECT_EQ(right.Ammo(), 2) << "the second follows after the volley's delay";
  RunSeconds(game.ship->fireMissileDelay + 0.05);
  EXPECT_EQ(right.Ammo(), 1);
  EXPECT_EQ(left.Ammo(), 1) << "no new volley before the last one has ended";
  // Counted from the first shot, the second rack fires after one delay and the next volley starts
  // after two. The 0.05 s added above carries both checks just past those moments.
  RunSeconds(game.ship->fireMissileDelay);
  EXPECT_EQ(left.Ammo(), 0);
  // The change back depends on the first rack alone; the second rack's shot of this volley would
  // be due one delay later.
  EXPECT_EQ(player._WeaponMode(), Korvel::PlayerController::WeaponMode::Laser)
      << "the first rack is empty: back to the cannon in the same frame";
}

}  // namespace
