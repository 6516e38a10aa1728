// Crystals mirror the bullets that enter them; a destroy contract's kill notification on a probe.
#include "ObstacleTestKit.h"
#include "combat/BulletMover.h"
#include "obstacles/Crystal.h"
#include "obstacles/Probe.h"

using engine::Vec3;
using Korvel::ObstacleName;

namespace {
// The object stays switched off while it is assembled, so its tag, pose, collider settings and the
// mover's rb are all set by the time SetActive(true) brings it to life.
engine::GameObject& Bullet(engine::Engine& e, const Vec3& at, const Vec3& forward) {
  engine::GameObject& bullet = e.CreateGameObject("Bullet");
  bullet.SetActive(false);
  bullet.SetTag(Korvel::TagReferences::Bullet());
  bullet.transform().SetPosition(at);
  bullet.transform().SetForward(forward);
  auto& body = bullet.AddComponent<engine::Rigidbody>();
  body.isKinematic = true;
  auto& volume = bullet.AddComponent<engine::SphereCollider>();
  volume.radius = 0.1f;
  volume.isTrigger = true;
  bullet.AddComponent<Korvel::BulletMover>().rb = &body;
  bullet.SetActive(true);
  return bullet;
}
}  // namespace

TEST_F(ObstacleField, CrystalMirrorsABulletAboutThePlaneFacingIt) {
  engine::GameObject& crystal = Launch(ObstacleName::Crystal, Vec3(0));
  // Entering from the lower right, flying up the screen (+z): the surface there faces (1, 0, -1),
  // so the bullet leaves along +x.
  const Vec3 at = engine::math::Normalized(Vec3(1, 0, -1)) * 0.7f;
  // The bullet starts 0.7 from the centre, at about (0.495, 0, -0.495). With v = (0, 0, 1) and n =
  // (0.707, 0, -0.707), v·n is -0.707, so v - 2(v·n)n = (0, 0, 1) + (1, 0, -1) = (1, 0, 0).
  engine::GameObject& bullet = Bullet(engine(), at, Vec3(0, 0, 1));
  RunFrames(3);
  const Korvel::Crystal& behaviour = *crystal.GetComponent<Korvel::Crystal>();
  EXPECT_NEAR(behaviour.hitNormal.x, 0.70711f, 1e-4f);
  EXPECT_NEAR(behaviour.hitNormal.z, -0.70711f, 1e-4f);
  EXPECT_NEAR(behaviour.result.x, 1, 1e-4f);
  EXPECT_NEAR(behaviour.result.z, 0, 1e-4f);
  // The crystal's stored result is not enough: the bullet itself has to be turned to it.
  const Vec3 forward = bullet.transform().forward();
  EXPECT_NEAR(forward.x, 1, 1e-4f);
  EXPECT_NEAR(forward.z, 0, 1e-4f);
}

TEST_F(ObstacleField, CrystalLeavesVolumesWithoutABulletMoverAlone) {
  engine::GameObject& crystal = Launch(ObstacleName::Crystal, Vec3(0));
  engine::GameObject& other = engine().CreateGameObject("Not a bullet");
  other.transform().SetPosition(Vec3(0.5f, 0, 0));
  other.transform().SetForward(Vec3(0, 0, 1));
  other.AddComponent<engine::Rigidbody>().isKinematic = true;
  other.AddComponent<engine::SphereCollider>().isTrigger = true;
  RunFrames(3);
  // A result still at zero shows that no reflection was stored, since mirroring a unit forward
  // would leave a unit vector here.
  EXPECT_EQ(crystal.GetComponent<Korvel::Crystal>()->result, Vec3(0));
  EXPECT_NEAR(other.transform().forward().z, 1, 1e-5f);
}

TEST_F(ObstacleField, ProbeKillNotificationIsAttachedOnceAndOutlivesReuse) {
  engine::GameObject& probe = Launch(ObstacleName::Probe_CUE, Vec3(0));
  RunFrames(1);
  int first = 0, second = 0;
  probe.GetComponent<Korvel::Probe>()->CheckOnKilled([&] { ++first; });
  // A second callback on the same probe must be dropped, not added or swapped in, so the kill
  // below raises first and leaves second at 0.
  probe.GetComponent<Korvel::Probe>()->CheckOnKilled([&] { ++second; });
  HealthOf(probe).Kill();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);

  engine::GameObject& again = Launch(ObstacleName::Probe_CUE, Vec3(0));
  // The rest of the test holds only if the pool hands back the same probe, because CheckOnKilled
  // is not called again and the first life's callback has to still be there.
  ASSERT_EQ(&again, &probe);
  HealthOf(again).ForceDisable();
  EXPECT_EQ(first, 1) << "only kills count";
  Launch(ObstacleName::Probe_CUE, Vec3(0));
  // The pooled probe is in its third life here, reached through the reference taken in the second.
  // The kills of lives one and three make first 2; the forced switch-off of life two adds nothing.
  HealthOf(again).Kill();
  EXPECT_EQ(first, 2);
  // No time runs between the kills, so both explosions are still active, and the forced switch-off
  // must not have added a third.
  EXPECT_EQ(ActiveEffects(Korvel::VFXName::ProbeExplosion), 2);
}
