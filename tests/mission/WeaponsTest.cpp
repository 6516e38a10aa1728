// The ship's weapons in the game scene: aiming through the firing area, the turret's limits, the
// cannon's power, drain and fire rate, and the laser bullets' contacts.
#include <gtest/gtest.h>

#include "GameSceneTest.h"
#include "core/GamePool.h"
#include "engine/render/Camera.h"
#include "mission/BulletCollision.h"
#include "mission/BulletLauncher.h"
#include "mission/PlayerController.h"
#include "mission/TurretLaser.h"
#include "mission/TurretRotation.h"
#include "mission/WaveController.h"
#include "obstacles/Obstacle.h"
#include "obstacles/ObstacleManager.h"
#include "scenes/HudAssembly.h"
#include "services/SoundManager.h"
#include "ui/ingame/UI_Player.h"

namespace {

using Korvel::GameController;
using Korvel::TurretLaser;
using mission_test::GameSceneTest;
using mission_test::ParkedRockMission;

// Start has to run before Heading or cannon is used, because the cannon pointer is null until the
// mission has loaded. It points into the playing scene's ship, so it must not be kept past that
// scene.
class WeaponsTest : public GameSceneTest {
 protected:
  GameController& Start() {
    GameController& game = Play(ParkedRockMission());
    RunSeconds(2);  // the ship has flown in
    cannon = game.ship->turretLaser.Get();
    return game;
  }
  // The screen point over a world point of the play plane.
  engine::Vec2 ScreenOf(GameController& game, const engine::Vec3& world) {
    const engine::Vec3 s = game.cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // The yaw is read as an angle up to 360, so 45 degrees to the left comes back as 315, not -45.
  float Heading() const { return cannon->turretRotation->Pivot()->localEulerAngles().y; }
  TurretLaser* cannon = nullptr;
};

TEST_F(WeaponsTest, AFingerOnTheFiringAreaAimsAndFires) {
  GameController& game = Start();
  int shots = 0;
  cannon->bulletLauncher->OnLaunch.Subscribe([&] { ++shots; });
  const engine::Vec3 ship = game.ship->transform().position();
  TouchDown(0, ScreenOf(game, ship + engine::Vec3(6, 0, 6)));  // 45 degrees to the right
  RunSeconds(0.5);
  EXPECT_NEAR(Heading(), 45, 2);
  EXPECT_GT(shots, 0);
  // Paused: the finger neither turns nor fires.
  TouchMove(0, ScreenOf(game, ship + engine::Vec3(0, 0, 10)));
  // No frame runs between the move and the pause, so the new finger position first arrives while
  // time stands still. The heading must stay at 45 until time runs again, when the same held
  // finger brings it to 0.
  engine().time().timeScale = 0;
  const int before = shots;
  RunSeconds(0.5);
  EXPECT_NEAR(Heading(), 45, 2);
  EXPECT_EQ(shots, before);
  engine().time().timeScale = 1;
  RunSeconds(0.2);
  EXPECT_NEAR(Heading(), 0, 2);
  // A second finger does not take over the aim.
  TouchDown(1, ScreenOf(game, ship + engine::Vec3(-10, 0, 10)));
  RunSeconds(0.2);
  EXPECT_NEAR(Heading(), 0, 2);
}

TEST_F(WeaponsTest, ATouchFiresInTheFrameItArrives) {
  GameController& game = Start();
  // A launcher still between shots would delay the first one and make the frame comparison below
  // meaningless.
  ASSERT_TRUE(cannon->bulletLauncher->isReady());
  int64_t shotFrame = -1;
  cannon->bulletLauncher->OnLaunch.Subscribe([&] {
    if (shotFrame < 0) shotFrame = engine().time().frameCount;
  });
  const engine::Vec3 ship = game.ship->transform().position();
  TouchDown(0, ScreenOf(game, ship + engine::Vec3(0, 0, 10)));  // applied by the next frame
  const int64_t touchFrame = engine().time().frameCount + 1;
  RunFrames(3);
  EXPECT_EQ(shotFrame, touchFrame) << "the firing area must see the press before the player controller's Update";
}

TEST_F(WeaponsTest, TheTurretStopsAtItsLimits) {
  GameController& game = Start();
  Korvel::TurretRotation& rotation = *cannon->turretRotation;
  // Both limits are positive sizes: minAngle bounds the turn to the right and maxAngle the turn to
  // the left. A target at about 87 degrees right stops at 60, and one equally far left stops at
  // 360 - 45 = 315.
  rotation.minAngle = 60;
  rotation.maxAngle = 45;
  const engine::Vec3 at = rotation.transform().position();
  rotation.TurnToTarget(at + engine::Vec3(10, 0, 0.5f), engine::Vec3(0), true);  // far right
  EXPECT_NEAR(Heading(), 60, 0.01);
  rotation.TurnToTarget(at + engine::Vec3(-10, 0, 0.5f), engine::Vec3(0), true);  // far left
  EXPECT_NEAR(Heading(), 315, 0.01);
  // atan(3 / 10) is 16.70 degrees, inside both limits. No frame runs between the call and the
  // reading of the heading, so the turn is immediate.
  rotation.TurnToTarget(at + engine::Vec3(3, 0, 10), engine::Vec3(0), true);
  EXPECT_NEAR(Heading(), 16.70, 0.01) << "within the limits the turret looks straight at the target";
  (void)game;
}

TEST_F(WeaponsTest, PowerBuildsWhileFiringAndAHitDrainsIt) {
  GameController& game = Start();
  RunUntil([&] { return !Korvel::ObstacleManager::instance()->NoObstacles(); }, 6);
  const int fullSounds = Korvel::SoundManager::PlayCount("full_cannon_power");
  // Ten seconds at 60 frames a second, plus a few frames of margin. The full-power sound must play
  // once, on reaching the mark, and not again while the cannon stays full.
  for (int i = 0; i < 60 * 10 + 5; ++i) {
    cannon->Fire();
    RunFrames(1);
  }
  EXPECT_GE(cannon->PowerPercentage(), 1);
  EXPECT_EQ(Korvel::SoundManager::PlayCount("full_cannon_power") - fullSounds, 1);
  RunSeconds(1.5);  // firing counts on for a second after the last request
  Korvel::ShipHealth& health = ShipHealthOf(game);
  // The event is raised by hand, so the cannon reacts as to a hit while the hull keeps its health.
  health.OnTakeDamageValue.Invoke(2);
  EXPECT_FLOAT_EQ(cannon->PowerPercentage(), 1) << "a full cannon keeps its power";
  // From the same power of 9, a hit of 2 leaves 0.4 of full power and a hit of 0.5 leaves 0.85, so
  // the drain depends on the damage.
  cannon->power = 9;
  health.OnTakeDamageValue.Invoke(2);
  EXPECT_NEAR(cannon->PowerPercentage(), 0.4f, 1e-5);
  cannon->power = 9;
  health.OnTakeDamageValue.Invoke(0.5f);
  EXPECT_NEAR(cannon->PowerPercentage(), 0.85f, 1e-5);
  RunSeconds(3);
  EXPECT_NEAR(cannon->PowerPercentage(), 0.85f, 1e-5) << "resting does not cool the cannon";
}

TEST_F(WeaponsTest, TheBeamOverheatsTheCannonUntilItsPowerHasRunDown) {
  GameController& game = Start();
  Korvel::PlayerController& player = *game.playerController;
  Korvel::UI_Player& hud = *Korvel::MissionHudOf(game)->player;
  hud.OnChangeWeaponMode.Invoke();
  EXPECT_EQ(player._WeaponMode(), Korvel::PlayerController::WeaponMode::Missile);
  hud.OnTouchLaserBeam.Invoke();  // not at full power: no beam, but back to the cannon
  EXPECT_EQ(player._WeaponMode(), Korvel::PlayerController::WeaponMode::Laser);
  EXPECT_FALSE(cannon->overheated);

  cannon->power = cannon->powerDuration;
  // The full mark is noticed in a frame, not when power is written, and the beam request is
  // refused without it.
  RunFrames(1);
  ASSERT_TRUE(cannon->isFullPower);
  int completed = 0;
  cannon->OnLaserBeamCompleted.Subscribe([&] { ++completed; });
  hud.OnTouchLaserBeam.Invoke();
  EXPECT_TRUE(cannon->overheated);
  int shots = 0;
  cannon->bulletLauncher->OnLaunch.Subscribe([&] { ++shots; });
  // 120 frames are 2 of the beam's 4 seconds. Power must fall by time alone, while the requests to
  // fire are refused.
  for (int i = 0; i < 120; ++i) {
    cannon->Fire();
    RunFrames(1);
  }
  EXPECT_EQ(shots, 0) << "an overheated cannon refuses to fire";
  EXPECT_NEAR(cannon->PowerPercentage(), 0.5f, 0.02f) << "half of the 4 s beam: half the power is gone";
  RunSeconds(2.1);
  EXPECT_FALSE(cannon->overheated);
  EXPECT_FLOAT_EQ(cannon->PowerPercentage(), 0);
  EXPECT_EQ(completed, 1);
}

TEST_F(WeaponsTest, HeldFireShootsAtTheCannonsRate) {
  Start();
  // Equal rates at both ends keep the interval at 0.2 s however much power builds up, so 2 seconds
  // give about 10 shots. The frame that follows lets the cannon pass the rate on to its launcher.
  cannon->minBulletPower.rate = cannon->maxBulletPower.rate = 0.2f;
  RunFrames(1);
  int shots = 0;
  cannon->bulletLauncher->OnLaunch.Subscribe([&] { ++shots; });
  for (int i = 0; i < 120; ++i) {
    cannon->Fire();
    RunFrames(1);
  }
  EXPECT_NEAR(shots, 10, 1);
}

TEST_F(WeaponsTest, ALaserBulletDamagesARockAndEndsBeforeIt) {
  GameController& game = Start();
  ASSERT_TRUE(RunUntil([&] { return !Korvel::ObstacleManager::instance()->NoObstacles(); }, 6));
  Korvel::Obstacle& rock = *Korvel::ObstacleManager::instance()->Obstacles().front();
  Korvel::Health& health = *rock.health;
  const float full = health._Health();
  // Fire once straight at the rock.
  cannon->turretRotation->TurnToTarget(rock.transform().position(), engine::Vec3(0), true);
  // A timer well past the firing interval makes the launcher ready. The launcher's values must be
  // set and used with no frame in between, since the cannon overwrites them every frame.
  cannon->bulletLauncher->bulletTimer = 10;
  cannon->bulletLauncher->bulletDamage = 0.5f;
  cannon->bulletLauncher->Fire(cannon->bulletSpawn->position(), cannon->bulletSpawn->rotation());
  auto& lasers = Korvel::GamePool::instance()->projectilePool.at(Korvel::ProjectileName::Laser).Instances();
  ASSERT_EQ(lasers.size(), 1u);
  engine::GameObject& bullet = *lasers[0];
  // A spent bullet is switched off and stays in its pool, so the reference remains valid and
  // activeSelf tells when it ended.
  ASSERT_TRUE(RunUntil([&] { return !bullet.activeSelf(); }, 2));
  EXPECT_FLOAT_EQ(health._Health(), full - 0.5f);
  auto& impacts = Korvel::GamePool::instance()->vfxPool.at(Korvel::VFXName::LaserImpact).Instances();
  ASSERT_EQ(impacts.size(), 1u);
  EXPECT_LT(impacts[0]->transform().position().z, rock.transform().position().z - 1)
      << "the impact sits two units back along the bullet's path";
  (void)game;
}

TEST_F(WeaponsTest, ABulletThatHitsNothingEndsAfterFiveSecondsOrAtTheBoundary) {
  GameController& game = Start();
  Korvel::BulletLauncher& launcher = *cannon->bulletLauncher;
  launcher.bulletTimer = 10;
  // In 5 seconds the bullet covers 0.5 * 5 = 2.5 units, so its lifetime ends it, not the boundary;
  // the checks at 4.9 and 5.1 seconds bracket the limit.
  launcher.bulletSpeed = 0.5f;  // slow enough to stay inside the play area
  const engine::Vec3 from = game.ship->transform().position() + engine::Vec3(6, 0, 0);
  launcher.Fire(from, engine::math::Euler(0, 90, 0));
  auto& lasers = Korvel::GamePool::instance()->projectilePool.at(Korvel::ProjectileName::Laser).Instances();
  engine::GameObject& slow = *lasers[0];
  RunSeconds(4.9);
  EXPECT_TRUE(slow.activeSelf());
  RunSeconds(0.2);
  EXPECT_FALSE(slow.activeSelf());
  const int impactSounds = Korvel::SoundManager::PlayCount("laser_impact");
  launcher.bulletTimer = 10;
  launcher.bulletSpeed = 200;
  launcher.Fire(from, engine::math::Euler(0, 90, 0));  // sideways out of the play area
  RunSeconds(0.5);
  EXPECT_FALSE(slow.activeSelf());
  EXPECT_EQ(Korvel::SoundManager::PlayCount("laser_impact"), impactSounds) << "leaving the area is silent";
}

TEST_F(WeaponsTest, BulletsThatMeetBothEndAndACrystalLetsABulletThrough) {
  GameController& game = Start();
  Korvel::BulletLauncher& launcher = *cannon->bulletLauncher;
  auto& lasers = Korvel::GamePool::instance()->projectilePool.at(Korvel::ProjectileName::Laser).Instances();
  const engine::Vec3 left = game.ship->transform().position() + engine::Vec3(-6, 0, 8);
  launcher.bulletTimer = 10;
  launcher.Fire(left, engine::math::Euler(0, 90, 0));
  // The first shot has used up the timer, so it is raised again to let both bullets start in the
  // same frame, 12 units apart and heading for each other.
  launcher.bulletTimer = 10;
  launcher.Fire(left + engine::Vec3(12, 0, 0), engine::math::Euler(0, -90, 0));
  ASSERT_EQ(lasers.size(), 2u);
  RunSeconds(0.3);
  EXPECT_FALSE(lasers[0]->activeSelf());
  EXPECT_FALSE(lasers[1]->activeSelf());

  // A crystal parked in the line of fire takes the hit and the bullet flies on.
  Korvel::ObstacleProperty crystal = mission_test::Group(1);
  crystal.obstacleName = Korvel::ObstacleName::Crystal;
  // A single obstacle stands at the curve's first key, so equal keys fix its place exactly.
  crystal.curve = engine::KeyedCurve::Linear(0.5f, 0.3f, 0.5f, 0.3f);  // x 0, z 15
  engine::GameObject* target = Korvel::WaveController::SpawnObstacle(crystal, 0);
  ASSERT_NE(target, nullptr);
  Korvel::Health& health = *target->GetComponent<Korvel::Health>();
  const float full = health._Health();
  RunFrames(2);
  launcher.bulletTimer = 10;
  launcher.bulletDamage = 0.25f;
  launcher.Fire(target->transform().position() + engine::Vec3(0, 0, -6), engine::math::Euler(0, 0, 0));
  // The pool reuses the two spent bullets, so the new shot is found by being active, not by its
  // index.
  engine::GameObject* bullet = nullptr;
  for (auto& ref : lasers)
    if (ref->activeSelf()) bullet = ref.Get();
  ASSERT_NE(bullet, nullptr);
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(health._Health(), full - 0.25f);
  EXPECT_TRUE(bullet->activeSelf()) << "a laser bullet passes on after a crystal";
}

TEST_F(WeaponsTest, ABulletComingBackDoesHalfDamageToItsOwnShip) {
  GameController& game = Start();
  Korvel::BulletLauncher& launcher = *cannon->bulletLauncher;
  Korvel::ShipHealth& hull = ShipHealthOf(game);
  const engine::Vec3 ship = game.ship->transform().position();
  // Launched inside the hull: it may not hit its own ship while still inside it.
  launcher.bulletTimer = 10;
  launcher.bulletSpeed = 20;  // for this shot only: the cannon sets the launcher again every frame
  launcher.Fire(ship, engine::math::Euler(0, 0, 0));
  RunSeconds(1);  // far up the field by now, out of the way of the next one
  EXPECT_FLOAT_EQ(hull._Health(), hull.MaxHealth());
  // Launched from outside straight back at the ship: half its damage.
  launcher.bulletTimer = 10;
  // Read before any frame can change it, so this is the damage the bullet carries.
  const float damage = launcher.bulletDamage;
  launcher.Fire(ship + engine::Vec3(0, 0, 6), engine::math::Euler(0, 180, 0));
  // Half a second is far less than the ship's wait before it repairs itself, so the loss is still
  // there to measure.
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(hull._Health(), hull.MaxHealth() - damage / 2);
}

}  // namespace
