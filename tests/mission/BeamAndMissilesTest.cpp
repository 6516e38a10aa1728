// The beam and the missiles in the game scene: the beam's target choice and sweep, its damage and
// impact rate; the missile racks' loading, order, reset on a hit and launch; the missile's
// explosion; and every effect and projectile back in its pool afterwards.
#include <gtest/gtest.h>

#include "GameSceneTest.h"
#include "combat/Health.h"
#include "core/GamePool.h"
#include "core/TagReferences.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "mission/BulletLauncher.h"
#include "mission/LaserBeam.h"
#include "mission/MissileBehaviour.h"
#include "mission/PlayerController.h"
#include "mission/Ship.h"
#include "mission/TurretMissile.h"
#include "mission/TurretRotation.h"
#include "mission/WaveController.h"
#include "obstacles/ObstacleManager.h"
#include "scenes/HudAssembly.h"
#include "scenes/ShipAssembly.h"
#include "services/SoundManager.h"
#include "ui/ingame/UI_Player.h"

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
  // An entry that has become null is skipped rather than dereferenced, so a destroyed instance
  // counts as not active.
  for (const auto& ref : pool.Instances())
    if (ref && ref->activeSelf()) ++n;
  return n;
}

// Fixture for the tests on the whole game scene. Start has to run first: cannon and beam are null
// until then, and Aim and LaunchBeam go through cannon.
class BeamAndMissilesTest : public GameSceneTest {
 protected:
  // Plays the parked-rock mission, waits until the obstacle manager reports an obstacle, lets half
  // a second pass and only then picks up the cannon and its beam. Both are plain pointers into
  // that ship, so they are good for as long as its scene is.
  GameController& Start() {
    GameController& game = Play(ParkedRockMission());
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
    // The curve starts and ends at the same point, so whatever time it is read at, the obstacle
    // stays where it was put.
    p.curve = engine::KeyedCurve::Linear(across, up, across, up);
    engine::GameObject* obj = Korvel::WaveController::SpawnObstacle(p, 0);
    // ASSERT_NE would return without a value, which a function returning a reference cannot do,
    // hence the EXPECT.
    EXPECT_NE(obj, nullptr);
    return *obj;
  }
  // The last argument asks for the turn at once: tests launch or fire right after this call
  // without running frames for the turret to swing round.
  void Aim(const engine::Vec3& at) { cannon->turretRotation->TurnToTarget(at, engine::Vec3(0), true); }
  // Sets the cannon's power to its full duration by hand instead of waiting for it to build up,
  // and gives the scene one frame with that value before launching.
  void LaunchBeam() {
    cannon->power = cannon->powerDuration;
    RunFrames(1);
    cannon->LaunchLaserBeam();
  }
  TurretLaser* cannon = nullptr;
  LaserBeam* beam = nullptr;
};

// ---- target choice ----

TEST_F(EngineTest, TheBeamTakesTheNearestHitThatCountsAndTheFirstOfEquallyNearOnes) {
  // Builds a collider whose tag is what matters. NearestHit is given the hit points directly, so
  // where these objects stand in the scene plays no part.
  auto volume = [&](const char* name, const std::string& tag) -> engine::Collider* {
    engine::GameObject& go = engine().CreateGameObject(name);
    go.SetTag(tag);
    return &go.AddComponent<engine::BoxCollider>();
  };
  engine::Collider* rockA = volume("RockA", "Entity");
  engine::Collider* rockB = volume("RockB", "Entity");
  engine::Collider* spark = volume("Spark", Korvel::TagReferences::Effect());
  engine::Collider* hull = volume("Hull", "Player");
  using Hit = engine::RaycastHit;
  // With the start at the origin, a hit's distance is simply the length of its point: (3, 0, 4) is
  // 5 away, exactly as far as (0, 0, 5).
  const engine::Vec3 start(0);
  struct Case {
    const char* what;
    std::vector<Hit> hits;
    int expected;
  };
  // The expected number is an index into the full hit list, dropped entries included, and -1 means
  // no target. In the last row the effect at index 0 is nearest but does not count; the two rocks
  // are both 5 away, so the earlier one wins and the answer is 1, not 0.
  const std::vector<Case> cases = {
      {"nothing hit", {}, -1},
      {"only an effect and the ignored volume", {{spark, {0, 0, 1}}, {hull, {0, 0, 0}}}, -1},
      {"an effect in front does not stop it", {{spark, {0, 0, 2}}, {rockA, {0, 0, 5}}}, 1},
      {"the ship's own volume never does", {{hull, {0, 0, 0}}, {rockB, {0, 0, 7}}, {rockA, {0, 0, 6}}}, 2},
      {"nearest by the hit point, not by the list order", {{rockA, {0, 0, 9}}, {rockB, {1, 0, 3}}}, 1},
      {"equally near: the first in the sweep's order", {{rockB, {3, 0, 4}}, {rockA, {0, 0, 5}}}, 0},
      {"equally near after a dropped effect", {{spark, {0, 0, 1}}, {rockA, {0, 0, 5}}, {rockB, {5, 0, 0}}}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(LaserBeam::NearestHit(start, c.hits, hull), c.expected) << c.what;
}

// ---- the beam in play ----

TEST_F(BeamAndMissilesTest, TheBeamEndsOnTheNearestObstacleAndKillsASmallOneAtOnce) {
  // The effect, the pebble and the big rock stand 8, 14 and 24 units from the turret's pivot on
  // one line, so a single aim covers all three and only the choice of target decides what is hit.
  GameController& game = Start();
  // Along one line from the turret: an effect's volume, a small rock, a big one.
  const engine::Vec3 pivot = cannon->turretRotation->Pivot()->position();
  const engine::Vec3 dir = engine::math::Normalized(engine::Vec3(8, 0, 18));
  engine::GameObject& far = Spawn(Korvel::ObstacleName::Ast_B1, 0.8f, 0.4f);
  engine::GameObject& small = engine().CreateGameObject("Pebble");  // 1 hit point
  small.SetTag("Entity");
  small.AddComponent<engine::SphereCollider>().isTrigger = true;
  small.AddComponent<Korvel::Health>().maxHealth = 1;
  // The spawn coordinates are only a starting place; the rock is moved onto the shared line here.
  // Its curve holds one point, so the line-up depends on this position lasting through the frames
  // that follow.
  far.transform().SetPosition(pivot + dir * 24.0f);
  small.transform().SetPosition(pivot + dir * 14.0f);
  engine::GameObject& spark = engine().CreateGameObject("Spark");
  spark.SetTag(Korvel::TagReferences::Effect());
  spark.AddComponent<engine::BoxCollider>().isTrigger = true;
  spark.transform().SetPosition(pivot + dir * 8.0f);
  const engine::Vec3 from = cannon->bulletSpawn->position();
  // The new objects get two frames before the rock's health is read as its full value.
  RunFrames(2);
  Korvel::Health& bigHealth = *far.GetComponent<Korvel::Health>();
  const float bigFull = bigHealth._Health();
  Aim(small.transform().position());
  LaunchBeam();  // its first frame runs at once
  EXPECT_FALSE(small.activeSelf()) << "one hit point: killed in the beam's first frame";
  EXPECT_FLOAT_EQ(bigHealth._Health(), bigFull) << "only the nearest takes damage";
  // The pebble died in the launch frame, so this is the first frame in which the beam can reach
  // the rock behind it.
  RunFrames(1);
  const engine::Vec3 end = beam->line->GetPosition(1);
  // The line stops where the sweep meets the rock's volume, which is nearer than the rock's
  // centre.
  EXPECT_LT(end.z, far.transform().position().z);
  // The effect is a third of the way out (8 of 24 units from the pivot), so a line stopped by it
  // would stay under the half asked for here.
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
  // The rock must outlast the measured stretch: 0.7 s at 10 points a second costs about 7, and a
  // weaker rock would die before its loss could be compared with the rate.
  ASSERT_GT(full, 10);
  auto& impacts = GamePool::instance()->vfxPool.at(Korvel::VFXName::LaserImpact);
  // A round rate is set here so that the expected times do not depend on the beam's own setting.
  beam->damagePerSecond = 10;
  Aim(rock.transform().position());
  LaunchBeam();
  // Within 0.7 s no impact has ended yet (they last 0.8 s): the active ones are all that came.
  RunSeconds(0.7);
  // About 7 points are expected. The margin of 0.35 equals 0.035 s of beam, which leaves room for
  // the frame that LaunchBeam already runs and for the rounding of 0.7 s to whole frames.
  EXPECT_NEAR(full - health._Health(), beam->damagePerSecond * 0.7f, 0.35f);
  // One impact every 0.1 s gives at most 8 from 0 to 0.7 s, both ends counted. The lower limit is
  // looser, as frames rarely fall exactly on the interval.
  EXPECT_GE(ActiveIn(impacts), 5);
  EXPECT_LE(ActiveIn(impacts), 8) << "impacts at most every 0.1 s";
  EXPECT_TRUE(rock.activeSelf());
  // At 10 points a second 12 points last 1.2 s. Some 0.5 s of that is left here, so 0.8 s is
  // enough without hiding a beam that is much too slow.
  ASSERT_TRUE(RunUntil([&] { return !rock.activeSelf(); }, 0.8)) << "12 hit points last about 1.2 s";
}

TEST_F(BeamAndMissilesTest, OneBeamAtATimeFadingOverItsLastHalfSecondAndItsImpactsGoBackToTheirPool) {
  GameController& game = Start();
  engine::GameObject& rock = Spawn(Korvel::ObstacleName::Probe_CUE, 0.75f, 0.35f);
  RunFrames(2);
  // Plays are compared with the count before the launch, so sounds from earlier do not matter.
  const int sounds = Korvel::SoundManager::PlayCount("laser_beam");
  Aim(rock.transform().position());
  LaunchBeam();
  EXPECT_EQ(Korvel::SoundManager::PlayCount("laser_beam"), sounds + 1);
  RunSeconds(1);
  cannon->LaunchLaserBeam();
  EXPECT_EQ(Korvel::SoundManager::PlayCount("laser_beam"), sounds + 1) << "no second beam while one runs";
  // The waits are placed around the beam's end. 1 s plus the duration less 1.6 s stops 0.6 s
  // before it, just ahead of the fade; 0.2 s more is 0.4 s before it, inside the fade; the next
  // 0.5 s lands 0.1 s after it.
  RunSeconds(cannon->laserDuration - 1.6);
  EXPECT_FALSE(beam->cooling);
  RunSeconds(0.2);
  EXPECT_TRUE(beam->cooling) << "the visual fades over the last half second";
  RunSeconds(0.5);
  EXPECT_FALSE(cannon->launchingLaserBeam);
  // The last impacts outlive the beam, so they get time to run out before the pool is counted.
  RunSeconds(2);
  auto& impacts = GamePool::instance()->vfxPool.at(Korvel::VFXName::LaserImpact);
  // Without this check an empty pool would also pass the count of zero active impacts.
  EXPECT_GT(impacts.Instances().size(), 0u);
  EXPECT_EQ(ActiveIn(impacts), 0);
  (void)game;
}

TEST_F(EngineTest, TheBeamLeavesTheBarrelTipsAlongTheBarrelsAtEveryTurretAngle) {
  // The ship as the window shows it: the turret's model is there to measure the barrels on.
  Korvel::Ship& ship = Korvel::BuildShip(engine().activeScene(), true);
  // No mission is played in this test: the ship stands alone in the scene, and its parts get their
  // first frames here before the turret is measured.
  RunFrames(2);
  TurretLaser& cannon = *ship.turretLaser;
  LaserBeam& beam = *cannon.laserBeam;
  engine::Transform& pivot = *cannon.turretRotation->Pivot();
  // The glowing emitters end the barrels; the model is in parts, each under "Model".
  const engine::Transform* model = pivot.Find("Lights");
  ASSERT_NE(model, nullptr);
  const engine::MeshFilter* filter = model->gameObject().GetComponent<engine::MeshFilter>();
  ASSERT_TRUE(filter && filter->mesh());
  // The barrels' tips in the model's own space: its foremost vertices, midway between the two.
  float tipZ = -1e9f;
  // The first pass finds the greatest z; the second averages the vertices within 0.0001 of it.
  // Both barrels end at that depth, so their sideways offsets cancel and the average lies between
  // them.
  for (const auto& v : filter->mesh()->vertices()) tipZ = std::max(tipZ, v.position.z);
  engine::Vec3 tipSum(0);
  int tips = 0;
  for (const auto& v : filter->mesh()->vertices())
    if (v.position.z > tipZ - 1e-4f) tipSum += v.position, ++tips;
  ASSERT_GT(tips, 0);
  const engine::Vec3 tipsMiddle = tipSum / float(tips);
  // LaserTurretMuzzle states by hand where the mesh ends. If the turret's shape changes and that
  // point does not follow, the test fails here, before the beam is blamed.
  EXPECT_NEAR(tipsMiddle.x, engine::meshgen::LaserTurretMuzzle().x, 1e-3f);
  EXPECT_NEAR(tipZ, engine::meshgen::LaserTurretMuzzle().z, 1e-3f);

  // The same steps as LaunchBeam, written out because this test does not use that fixture. The
  // beam has to keep running through the six one-frame turns below.
  cannon.power = cannon.powerDuration;
  RunFrames(1);
  cannon.LaunchLaserBeam();
  ASSERT_TRUE(cannon.launchingLaserBeam);
  // Right, straight ahead, left, and at both of the turret's limits (80 degrees either side).
  for (float heading : {35.0f, 0.0f, -50.0f, 80.0f, -80.0f, 12.5f}) {
    SCOPED_TRACE(testing::Message() << "heading " << heading);
    // Heading 0 is straight ahead along z and positive is to the right. For 35 degrees the target
    // lies 10 * sin = 5.7 to the right and 10 * cos = 8.2 ahead of the pivot.
    const float rad = heading * engine::math::kDeg2Rad;
    cannon.turretRotation->TurnToTarget(pivot.position() + engine::Vec3(std::sin(rad), 0, std::cos(rad)) * 10.0f,
                                        engine::Vec3(0), true);
    // The line's ends are read only after a frame, so that the beam has followed the turn.
    RunFrames(1);
    const engine::Vec3 muzzle = model->TransformPoint(engine::meshgen::LaserTurretMuzzle());
    const engine::Vec3 barrels = engine::math::Normalized(model->TransformDirection(engine::math::kForward));
    // atan2(x, z) undoes the sine and cosine above, so the model's own forward axis must give the
    // heading back.
    EXPECT_NEAR(std::atan2(barrels.x, barrels.z) / engine::math::kDeg2Rad, heading, 1e-3f);
    const engine::Vec3 start = beam.line->GetPosition(0), end = beam.line->GetPosition(1);
    // Seen from the camera straight above: at the barrels' tips; on the play plane, where the
    // obstacles are (the barrels sit up on the hull).
    EXPECT_NEAR(start.x, muzzle.x, 1e-4f);
    EXPECT_NEAR(start.z, muzzle.z, 1e-4f);
    EXPECT_NEAR(start.y, 0, 1e-4f);
    const engine::Vec3 along = engine::math::Normalized(end - start);
    // The dot product of two unit vectors is the cosine of the angle between them, so being above
    // cos(0.05 degrees) means the beam is off by less than 0.05 degrees.
    EXPECT_GT(glm::dot(along, barrels), std::cos(0.05f * engine::math::kDeg2Rad))
        << "the beam turns away from the barrels";
    // The cannon's bullets leave from the same place.
    EXPECT_LT(engine::math::Distance(cannon.bulletSpawn->position(), start), 1e-4f);
  }
}

// ---- missiles ----

TEST_F(BeamAndMissilesTest, RacksLoadOneByOneOnTheirLaunchPointsAndAHitRestartsTheLoad) {
  GameController& game = Start();
  TurretMissile& left = *game.ship->turretMissiles[0];
  TurretMissile& right = *game.ship->turretMissiles[1];
  ASSERT_TRUE(left.enable);
  int ammoEvents = 0;
  // Counts the left rack's ammo events. Setting the ammo field directly below raises none, which
  // is why one load later adds up to exactly one event.
  left.OnUpdateAmmo.Subscribe([&](int, int) { ++ammoEvents; });
  // Four seconds into a load, a hit restarts the full time.
  left.loadingTime = right.loadingTime = 1;
  left.ammo = right.ammo = 0;
  RunSeconds(0.5);
  // A tenth of a point is enough to restart the load. No frame runs between the hit and the
  // checks, so the times must equal the full duration exactly.
  ShipHealthOf(game).TakeDamage(0.1f);
  EXPECT_FLOAT_EQ(left.loadingTime, left.reloadDuration);
  EXPECT_FLOAT_EQ(right.loadingTime, right.reloadDuration);
  // Stops 0.1 s short of the full load, then goes 0.1 s past it. Had the hit not restarted the
  // count, the missile would already be in.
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
  // Both racks are switched off except while the left one is being loaded by hand, because a
  // missile loaded in passing would upset the counts below. Fire still launches from a rack that
  // is off.
  right.Enable(false);  // only the loads the test makes
  left.loadingTime = 0;
  left.Enable(true);
  RunFrames(1);
  left.loadingTime = 0;
  RunFrames(1);
  left.Enable(false);
  ASSERT_EQ(left.Ammo(), 2);
  // The two missiles are remembered now, since the container lets go of its missile when it is
  // launched.
  engine::GameObject* first = left.missileContainers[0].Bullet.Get();
  engine::GameObject* second = left.missileContainers[1].Bullet.Get();
  engine::GameObject& rock = Spawn(Korvel::ObstacleName::Ast_M1, 0.3f, 0.35f);
  RunFrames(2);
  const engine::Vec3 target = rock.transform().position();
  left.turretRotation->TurnToTarget(target, engine::Vec3(0), true);
  // Puts the launcher's timer past its interval so that the first shot is allowed. That shot
  // starts the interval again, and with no frame in between the second Fire is refused.
  left.bulletLauncher->bulletTimer = 10;
  const int launches = Korvel::SoundManager::PlayCount("missile_launch");
  left.Fire();
  EXPECT_EQ(left.Ammo(), 1);
  EXPECT_FALSE(left.missileContainers[0].InStock);
  EXPECT_TRUE(left.missileContainers[1].InStock);
  EXPECT_EQ(first->transform().parent(), nullptr) << "launched into the scene";
  EXPECT_EQ(Korvel::SoundManager::PlayCount("missile_launch"), launches + 1);
  EXPECT_EQ(second->transform().parent(), left.bulletSpawns[1].Get());
  left.Fire();
  EXPECT_EQ(left.Ammo(), 1) << "the launcher's interval has not passed";

  auto& pools = *GamePool::instance();
  auto& explosions = pools.effectPool.at(Korvel::EffectName::MissileExplosion);
  auto& trails = pools.vfxPool.at(Korvel::VFXName::MissileTrail);
  // Only the launched missile has a trail; the one still on its tube has none.
  EXPECT_EQ(ActiveIn(trails), 1);
  ASSERT_TRUE(RunUntil([&] { return !first->activeSelf(); }, 2));
  // Checked in the very frame the missile went inactive, so the blast has to come up together with
  // the hit.
  ASSERT_EQ(ActiveIn(explosions), 1);
  engine::GameObject* blast = nullptr;
  for (auto& ref : explosions.Instances())
    if (ref->activeSelf()) blast = ref.Get();
  EXPECT_LT(engine::math::Distance(blast->transform().position(), target), 3.0f) << "at the place of the hit";
  // The explosion deals its damage in the frames after it appears, not at the moment of the hit.
  RunFrames(3);
  EXPECT_FALSE(rock.activeSelf()) << "the explosion does the damage";
  EXPECT_FLOAT_EQ(ShipHealthOf(game)._Health(), ShipHealthOf(game).MaxHealth());

  // Everything goes back to its pool: the missile, its trail once it has faded, the explosion.
  RunSeconds(2);
  EXPECT_EQ(ActiveIn(explosions), 0);
  EXPECT_EQ(ActiveIn(trails), 0);
  // Missiles held in the racks are active objects on their tubes, so they count as active in the
  // pool as well.
  EXPECT_EQ(ActiveIn(pools.projectilePool.at(Korvel::ProjectileName::Missile_Standard)), left.Ammo() + right.Ammo())
      << "only the held ones are out of the pool";
}

TEST_F(BeamAndMissilesTest, InMissileModeTheFingerFiresVolleysUntilTheFirstRackIsEmpty) {
  GameController& game = Start();
  TurretMissile& left = *game.ship->turretMissiles[0];
  TurretMissile& right = *game.ship->turretMissiles[1];
  // Each rack is loaded by hand and switched off at once, so both enter the test with exactly two
  // missiles and gain no more while the volleys are timed.
  for (TurretMissile* rack : {&left, &right}) {
    for (int i = 0; i < 2; ++i) {
      rack->loadingTime = 0;
      RunFrames(1);
    }
    rack->Enable(false);
    ASSERT_EQ(rack->Ammo(), 2);
  }
  Korvel::PlayerController& player = *game.playerController;
  Korvel::MissionHudOf(game)->player->OnChangeWeaponMode.Invoke();
  ASSERT_EQ(player._WeaponMode(), Korvel::PlayerController::WeaponMode::Missile);
  const engine::Vec3 ahead = game.ship->transform().position() + engine::Vec3(0, 0, 15);
  // The touch has to land on the field, so a point 15 units ahead of the ship is turned into
  // screen coordinates.
  const engine::Vec3 screen = game.cam->WorldToScreenPoint(ahead);
  // The finger goes down once and is not lifted, so the second volley comes from holding it.
  TouchDown(0, {screen.x, screen.y});
  ASSERT_TRUE(RunUntil([&] { return left.Ammo() < 2; }, 0.2));
  EXPECT_EQ(left.Ammo(), 1) << "the volley starts with the first rack";
  EXPECT_EQ(right.Ammo(), 2) << "the second follows after the volley's delay";
  // The first rack fires at the start of a volley and the second one delay later. The extra 0.05 s
  // puts the check just after the second shot; another full delay then takes in the next volley's
  // first shot.
  RunSeconds(game.ship->fireMissileDelay + 0.05);
  EXPECT_EQ(right.Ammo(), 1);
  EXPECT_EQ(left.Ammo(), 1) << "no new volley before the last one has ended";
  RunSeconds(game.ship->fireMissileDelay);
  EXPECT_EQ(left.Ammo(), 0);
  EXPECT_EQ(player._WeaponMode(), Korvel::PlayerController::WeaponMode::Laser)
      << "the first rack is empty: back to the cannon in the same frame";
}

}  // namespace
