#include "EngineFixture.h"
#include "core/GamePool.h"
#include "core/ObjectPooler.h"

using namespace Korvel;

namespace {
// Notes where its object stood and whether it was switched on when it was enabled.
class EnableProbe : public engine::Component {
 public:
  EnableProbe() { wantsFrameCalls_ = false; }
  // The pose is copied at this moment because the caller moves the object afterwards, and the test
  // needs the place it had before that move.
  void OnEnable() override {
    ++enables;
    positionAtEnable = transform().position();
    activeAtEnable = gameObject().activeSelf();
  }
  int enables = 0;
  engine::Vec3 positionAtEnable{0};
  bool activeAtEnable = false;
};

// The pose at z 50 is one no test places an object at, so finding it proves that the template put
// the object there.
engine::Template Rock(const std::string& name) {
  return {name, [](engine::GameObject& root) {
            root.transform().SetPosition({0, 0, 50});  // the template's own pose
            root.AddComponent<EnableProbe>();
          }};
}
}  // namespace

class ObjectPoolTest : public EngineTest {
 protected:
  // A pool set authored with the given pools, awake once the lists are filled.
  GamePool& MakePools(std::vector<ObstaclePool> obstacles, std::vector<VFXPool> vfxs = {},
                      std::vector<ProjectilePool> projectiles = {}, std::vector<EffectPool> effects = {}) {
    auto& obj = engine().CreateGameObject("pools");
    // The lists must be filled before the object is switched on, since that is when the pools are
    // registered.
    obj.SetActive(false);
    auto& pools = obj.AddComponent<GamePool>();
    pools.obstacles = std::move(obstacles);
    pools.vfxs = std::move(vfxs);
    pools.projectiles = std::move(projectiles);
    pools.effects = std::move(effects);
    obj.SetActive(true);
    return pools;
  }
};

TEST_F(ObjectPoolTest, PoolsGrowOnDemandAndReuseTheEarliestFreeInstance) {
  auto& pools = MakePools({{ObstacleName::Ast_S1, Rock("small")}});
  auto* pool = pools.Find(ObstacleName::Ast_S1);
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(pool->Instances().empty());  // no pre-filling

  engine::GameObject* a = ObjectPooler::GetPooledObject(pool);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(pool->Instances().size(), 1u);
  engine::GameObject* b = ObjectPooler::GetPooledObject(pool);
  engine::GameObject* c = ObjectPooler::GetPooledObject(pool);
  // Nothing was switched off between the three requests, so each had to make a new instance.
  EXPECT_EQ(pool->Instances().size(), 3u);
  EXPECT_NE(a, b);

  // Free the last, then the first: the next request takes the first, not the later free one.
  c->SetActive(false);
  a->SetActive(false);
  EXPECT_EQ(ObjectPooler::GetPooledObject(pool), a);
  // With the first instance in use again, the next free one in the list is the third; the second
  // was never released.
  EXPECT_EQ(ObjectPooler::GetPooledObject(pool), c);
  // Both requests were met by reuse, so the count stays at three.
  EXPECT_EQ(pool->Instances().size(), 3u);
  EXPECT_TRUE(a->activeSelf() && c->activeSelf());
}

TEST_F(ObjectPoolTest, InstanceIsSwitchedOnBeforeTheCallerPlacesIt) {
  auto& pools = MakePools({{ObstacleName::Crystal, Rock("crystal")}});
  engine::GameObject* obj = ObjectPooler::GetPooledObject(pools.Find(ObstacleName::Crystal));
  ASSERT_NE(obj, nullptr);
  auto* probe = obj->GetComponent<EnableProbe>();
  EXPECT_TRUE(probe->activeAtEnable);
  EXPECT_EQ(probe->positionAtEnable, engine::Vec3(0, 0, 50));  // enabled where the template put it
  EXPECT_EQ(obj->transform().parent(), nullptr);

  // A reused instance, too, is enabled at its old place before it is moved.
  obj->transform().SetPosition({3, 0, 3});
  obj->SetActive(false);
  // The result can be ignored: this pool has one instance and it is free, so the request switches
  // that same object back on.
  ObjectPooler::GetPooledObject(pools.Find(ObstacleName::Crystal));
  ObjectPooler::SetPooledObject(*obj, engine::Vec3(7, 0, 1), engine::math::kIdentity);
  // Once when it was made and once when it was reused; placing it does not enable it again.
  EXPECT_EQ(probe->enables, 2);
  EXPECT_EQ(probe->positionAtEnable, engine::Vec3(3, 0, 3));
  EXPECT_EQ(obj->transform().position(), engine::Vec3(7, 0, 1));
}

TEST_F(ObjectPoolTest, SetPooledObjectCopiesTheSpawnsWorldPose) {
  auto& parent = engine().CreateGameObject("turret");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetRotation(engine::math::Euler(0, 90, 0));
  auto& spawn = engine().CreateGameObject("muzzle", &parent.transform());
  // The turn of 90 degrees about y carries the local +z offset of 2 onto world +x, so the muzzle
  // stands at x = 10 + 2 = 12 and z = 0.
  spawn.transform().SetLocalPosition({0, 0, 2});  // 2 ahead of the turret, which faces +x

  auto& bullet = engine().CreateGameObject("bullet");
  // Starting switched off shows that placing an object also switches it on.
  bullet.SetActive(false);
  ObjectPooler::SetPooledObject(bullet, spawn.transform());
  EXPECT_TRUE(bullet.activeSelf());
  const engine::Vec3 p = bullet.transform().position();
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  EXPECT_NEAR(engine::math::Angle(bullet.transform().rotation(), engine::math::Euler(0, 90, 0)), 0, 1e-3);
}

TEST_F(ObjectPoolTest, UnknownPoolNameFailsWithoutCreatingAnything) {
  auto& pools = MakePools({{ObstacleName::Ast_S1, Rock("small")}});
  const size_t objectsBefore = engine().activeScene().objectCount();
  auto* pool = pools.Find(ObstacleName::Probe_CUE);
  EXPECT_EQ(pool, nullptr);
  // The null result of a failed Find can be passed straight on: the request gives null too and
  // makes nothing.
  EXPECT_EQ(ObjectPooler::GetPooledObject(pool), nullptr);
  EXPECT_EQ(engine().activeScene().objectCount(), objectsBefore);
  // Asking for an unknown name must not leave an empty entry behind in the map.
  EXPECT_EQ(pools.obstaclePool.count(ObstacleName::Probe_CUE), 0u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no obstacle pool named Probe_CUE"));
}

TEST_F(ObjectPoolTest, DuplicateNameStopsRegistrationInKindOrder) {
  // Kinds register vfx, projectile, obstacle, effect: a duplicate obstacle leaves the later
  // obstacles and all effects out, while vfx and projectiles are in.
  auto& pools = MakePools(
      {{ObstacleName::Ast_S1, Rock("a")}, {ObstacleName::Ast_S1, Rock("b")}, {ObstacleName::Crystal, Rock("c")}},
      {{VFXName::LaserImpact, Rock("flash")}}, {{ProjectileName::Laser, Rock("laser")}},
      {{EffectName::Wave, Rock("wave")}});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Ast_S1 is listed twice"));
  EXPECT_EQ(pools.vfxPool.size(), 1u);
  EXPECT_EQ(pools.projectilePool.size(), 1u);
  ASSERT_EQ(pools.obstaclePool.size(), 1u);
  // The earlier of two pools with the same name keeps its place, so the template is still "a" and
  // not "b".
  EXPECT_EQ(pools.obstaclePool.at(ObstacleName::Ast_S1).PoolTemplate().name, "a");
  EXPECT_TRUE(pools.effectPool.empty());
}

TEST_F(ObjectPoolTest, SecondPoolSetRemovesItselfAndTheFirstKeepsServing) {
  auto& first = MakePools({{ObstacleName::Ast_S1, Rock("small")}});
  auto& second = MakePools({{ObstacleName::Crystal, Rock("crystal")}});
  // The Ref reads as false once its object is destroyed, where a plain pointer would dangle.
  engine::Ref<engine::GameObject> secondObject(second.gameObject());
  // The extra pool set is gone after this frame, so the checks come after it.
  RunFrames(1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(GamePool::instance(), &first);
  EXPECT_NE(GamePool::instance()->Find(ObstacleName::Ast_S1), nullptr);
}

TEST_F(ObjectPoolTest, TheEarliestFreeInstanceIsFoundWhateverOrderTheyAreFreedAndTakenIn) {
  auto& pools = MakePools({{ObstacleName::Ast_S1, Rock("small")}});
  auto* pool = pools.Find(ObstacleName::Ast_S1);
  std::vector<engine::GameObject*> made;
  for (int i = 0; i < 8; ++i) made.push_back(ObjectPooler::GetPooledObject(pool));
  // Free some, take one, free an earlier one, destroy one: each take is the earliest free one
  // (the destroyed one is never handed out), and a new one only when none is free.
  made[5]->SetActive(false);
  made[2]->SetActive(false);
  EXPECT_EQ(ObjectPooler::GetPooledObject(pool), made[2]);
  made[6]->SetActive(false);
  made[1]->SetActive(false);
  engine().Destroy(made[1]);
  RunFrames(1);
  EXPECT_EQ(ObjectPooler::GetPooledObject(pool), made[5]);
  made[0]->SetActive(false);
  EXPECT_EQ(ObjectPooler::GetPooledObject(pool), made[0]);
  EXPECT_EQ(ObjectPooler::GetPooledObject(pool), made[6]);
  engine::GameObject* fresh = ObjectPooler::GetPooledObject(pool);
  EXPECT_EQ(pool->Instances().size(), 9u);
  EXPECT_EQ(pool->Instances().back().Get(), fresh);
  made[7]->SetActive(false);
  made[3]->SetActive(false);
  EXPECT_EQ(ObjectPooler::GetPooledObject(pool), made[3]);

  // A copy of a pool serves the same instances from the first free one, though their
  // switch-offs are noted for the original.
  ObjectPool<ObstacleName> copy = *pool;
  made[4]->SetActive(false);
  EXPECT_EQ(copy.FirstFree(), made[4]);
  EXPECT_EQ(pool->FirstFree(), made[4]);
}
