// The templates follow the catalog: points, breaking and piece counts, so the game pays what the
// content check computes; and a catalog they cannot follow is reported.
#include <algorithm>

#include "ObstacleTestKit.h"
#include "combat/ObstacleScore.h"
#include "core/content/MissionScores.h"
#include "engine/render/MeshRenderer.h"
#include "obstacles/ComplexObstacle.h"
#include "obstacles/DebrisOwner.h"
#include "obstacles/ObstacleCollision.h"
#include "obstacles/effects/WaveEffect.h"

using engine::Vec3;
using Korvel::ObstacleName;

namespace {
// Eight whole kinds and the three debris sets, each of which must have a pool of its own. A new
// template has to be added here by hand to be covered.
const ObstacleName kBuilt[] = {ObstacleName::Ast_S1,         ObstacleName::Ast_M1,         ObstacleName::Ast_M1_Debris,
                               ObstacleName::Ast_B1,         ObstacleName::Ast_B1_Debris,  ObstacleName::Crystal,
                               ObstacleName::Crystal_Debris, ObstacleName::Probe_Exploria, ObstacleName::Probe_CUE,
                               ObstacleName::Cloud_Electric, ObstacleName::Energy_Particle};

// Checks one obstacle object (a whole kind or a debris piece) and returns its kill score.
int CheckObstacle(engine::GameObject& obj, ObstacleName kind, const Korvel::ObstacleScoreData& catalog) {
  EXPECT_TRUE(obj.CompareTag(Korvel::TagReferences::Entity()));
  auto* obstacle = obj.GetComponent<Korvel::Obstacle>();
  EXPECT_NE(obstacle, nullptr);
  // The ASSERT macros return without a value and cannot be used in a function that returns int, so
  // a missing component is recorded by EXPECT and then left with a score of 0.
  if (!obstacle) return 0;
  EXPECT_EQ(obstacle->_ObstacleName(), kind);
  EXPECT_GT(obstacle->DamageValue(), 0);
  EXPECT_GT(obj.GetComponent<Korvel::Health>()->MaxHealth(), 0);
  EXPECT_NE(obj.GetComponent<Korvel::ObstacleCollision>(), nullptr);
  EXPECT_NE(obj.GetComponent<engine::Collider>(), nullptr);
  auto* score = obj.GetComponent<Korvel::ObstacleScore>();
  EXPECT_NE(score, nullptr);
  if (!score) return 0;
  EXPECT_EQ(score->forceDisableScore, catalog.forceDisableScore);
  return score->score;
}
}  // namespace

TEST_F(ObstacleField, EveryKindYieldsWhatTheContentCheckComputes) {
  const Korvel::Content& content = obstacle_tests::ShippedContent();
  for (ObstacleName kind : {ObstacleName::Ast_S1, ObstacleName::Ast_M1, ObstacleName::Ast_B1, ObstacleName::Crystal,
                            ObstacleName::Probe_Exploria, ObstacleName::Probe_CUE, ObstacleName::Cloud_Electric,
                            ObstacleName::Energy_Particle}) {
    // Adds the kind's name to any failure below, including those raised inside CheckObstacle.
    SCOPED_TRACE(Korvel::EnumName(kind));
    const auto& catalog = content.obstacleScores.at(kind);
    engine::GameObject& obj = Launch(kind, Vec3(0));
    // Starts the sum with the whole's own score; the pieces' scores are added below if the kind
    // breaks.
    int paid = CheckObstacle(obj, kind, catalog);
    // The component that breaks an obstacle must be there exactly when the catalog names debris
    // for the kind, so a mismatch in either direction fails.
    EXPECT_EQ(obj.GetComponent<Korvel::ComplexObstacle>() != nullptr, catalog.debrisName.has_value());
    if (catalog.debrisName) {
      // The debris set is taken straight from its pool instead of by killing the obstacle, so the
      // pieces can be inspected without depending on how breaking works.
      engine::GameObject* set = Korvel::ObjectPooler::GetPooledObject(pools().Find(*catalog.debrisName));
      ASSERT_NE(set, nullptr);
      const auto& debrisCatalog = content.obstacleScores.at(*catalog.debrisName);
      const auto& pieces = set->GetComponent<Korvel::DebrisOwner>()->_Debris();
      EXPECT_EQ(int(pieces.size()), debrisCatalog.debrisPieces);
      // Each piece is scored separately. If a whole paid 10 and had four pieces at 5, the sum
      // would be 10 + 4 * 5 = 30, and KindYield would have to give the same.
      for (const auto& piece : pieces) paid += CheckObstacle(*piece, *catalog.debrisName, debrisCatalog);
      set->SetActive(false);
    }
    EXPECT_EQ(paid, Korvel::MissionScores::KindYield(kind, content.obstacleScores));
    // Clears the field before the next kind is launched at the same spot.
    HealthOf(obj).ForceDisable();
  }
}

TEST_F(ObstacleField, EveryPoolInstantiatesIntoTheListedObjects) {
  for (ObstacleName kind : kBuilt) EXPECT_NE(pools().obstaclePool.count(kind), 0u) << Korvel::EnumName(kind);
  // Every effect name, of both lists.
  for (size_t i = 0; i < Korvel::EnumNames<Korvel::VFXName>::names.size(); ++i)
    EXPECT_NE(Korvel::ObjectPooler::GetPooledObject(pools().Find(Korvel::VFXName(i))), nullptr);
  for (size_t i = 0; i < Korvel::EnumNames<Korvel::EffectName>::names.size(); ++i)
    EXPECT_NE(Korvel::ObjectPooler::GetPooledObject(pools().Find(Korvel::EffectName(i))), nullptr);
  // Checked last, so that it also covers errors logged while the instances above were being built.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Uses the plain engine fixture, because ObstacleField registers the shipped catalog in its
// constructor and expects that to succeed.
TEST_F(EngineTest, CatalogTheTemplatesCannotFollowIsReported) {
  // A copy, since the shipped content is shared by the whole test program and the two edits below
  // must not reach other tests.
  Korvel::Content content = obstacle_tests::ShippedContent();
  content.obstacleScores.erase(ObstacleName::Probe_CUE);
  content.obstacleScores.at(ObstacleName::Ast_B1_Debris).debrisPieces = 5;
  engine::GameObject& obj = engine().CreateGameObject("GamePool");
  // The pools are set up when the object awakes, so it stays inactive until the templates are in
  // place.
  obj.SetActive(false);
  auto& pools = obj.AddComponent<Korvel::GamePool>();
  // Registration returns false but does not stop at the first problem: both faults are logged and
  // the unaffected templates are still added.
  EXPECT_FALSE(Korvel::RegisterObstacleTemplates(pools, content));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Probe_CUE"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Ast_B1_Debris has 5 debrisPieces"));
  obj.SetActive(true);
  EXPECT_EQ(pools.obstaclePool.count(ObstacleName::Probe_CUE), 0u);
  // A wrong piece count drops the whole debris set, while the obstacle that would break into it
  // stays available.
  EXPECT_EQ(pools.obstaclePool.count(ObstacleName::Ast_B1_Debris), 0u);
  EXPECT_NE(pools.obstaclePool.count(ObstacleName::Ast_S1), 0u) << "the rest is still registered";
  EXPECT_NE(pools.obstaclePool.count(ObstacleName::Ast_B1), 0u) << "registered without breaking";
}

TEST_F(HeadlessObstacleField, EffectsWithoutVisualsStillComeAndGo) {
  // One trail for the rock and one for each piece; with four pieces that would be 5.
  const int trails = 1 + obstacle_tests::ShippedContent().obstacleScores.at(ObstacleName::Ast_M1_Debris).debrisPieces;
  // Three lives in a row, so that trails which were not given back would make the pool grow beyond
  // one life's need.
  for (int life = 0; life < 3; ++life) {
    engine::GameObject& rock = Launch(ObstacleName::Ast_M1, Vec3(0));
    EXPECT_EQ(rock.transform().childCount(), 0) << "no model";
    RunFrames(1);
    HealthOf(rock).Kill();
    EXPECT_EQ(ActiveEffects(Korvel::VFXName::AsteroidTrail), trails) << "the rock's, dying out, and its pieces'";
    // Switches off the debris sets, so that the pieces' trails are let go and can die out along
    // with the rock's.
    for (const auto& set : pools().obstaclePool.at(ObstacleName::Ast_M1_Debris).Instances()) set->SetActive(false);
    RunSeconds(1.5);  // the trails' delayed switch-off
    EXPECT_EQ(ActiveEffects(Korvel::VFXName::AsteroidTrail), 0);
  }
  EXPECT_EQ(int(pools().Find(Korvel::VFXName::AsteroidTrail)->Instances().size()), trails)
      << "trails given back are reused, not made anew";
}

TEST_F(ObstacleField, SizesFollowTheCatalogAndPiecesFitInsideTheirWhole) {
  const Korvel::Content& content = obstacle_tests::ShippedContent();
  for (ObstacleName kind : {ObstacleName::Ast_S1, ObstacleName::Ast_M1, ObstacleName::Ast_B1, ObstacleName::Crystal,
                            ObstacleName::Probe_Exploria, ObstacleName::Probe_CUE}) {
    SCOPED_TRACE(Korvel::EnumName(kind));
    engine::GameObject& obj = Launch(kind, Vec3(0));
    // Stays 0 if the catalog has no entry for the kind, which then shows up as a failed radius
    // check. If several entries match, the last one counts.
    float width = 0;
    for (const auto& data : content.obstaclesData->obstacleDatas)
      if (data.obstacleName == kind) width = data.obstacleSize;
    const float radius = obj.GetComponent<engine::SphereCollider>()->radius;
    EXPECT_FLOAT_EQ(radius, width / 2);
    // The model is drawn at the catalog's width (rocks are rough, so give or take a fifth).
    engine::Transform* model = obj.transform().GetChild(0);
    // The model is expected as the obstacle's first child, with its renderer on that same object.
    const engine::Mesh* mesh = model->gameObject().GetComponent<engine::MeshRenderer>()->mesh();
    ASSERT_NE(mesh, nullptr);
    // The mesh's own size times the model's scale gives the drawn size. Only x and z are compared
    // with the width, so the height is free.
    const Vec3 extent = (mesh->boundsMax() - mesh->boundsMin()) * model->localScale();
    EXPECT_NEAR(std::max(extent.x, extent.z), width, 0.2f * width);

    const auto& catalog = content.obstacleScores.at(kind);
    if (catalog.debrisName) {
      engine::GameObject* set = Korvel::ObjectPooler::GetPooledObject(pools().Find(*catalog.debrisName));
      ASSERT_NE(set, nullptr);
      for (const auto& piece : set->GetComponent<Korvel::DebrisOwner>()->_Debris()) {
        // For a whole of radius 2, a piece must be smaller than 1.5, and its centre's distance
        // plus its radius must stay below 3. A piece of radius 1.2 may therefore sit less than 1.8
        // from the centre.
        const float pieceRadius = piece->GetComponent<engine::SphereCollider>()->radius;
        EXPECT_LT(pieceRadius, 0.75f * radius) << "a piece is a share of the whole";
        EXPECT_LT(engine::math::Length(piece->transform().localPosition()) + pieceRadius, 1.5f * radius)
            << "and stays within its rough outline";
      }
      // Gives the set back, so that it is not left active beside the next kind.
      set->SetActive(false);
    }
    HealthOf(obj).ForceDisable();
  }
}

TEST_F(EngineTest, StandInEffectsRegisteredFirstAreReplacedNotDoubled) {
  engine::GameObject& obj = engine().CreateGameObject("GamePool");
  obj.SetActive(false);
  auto& pools = obj.AddComponent<Korvel::GamePool>();
  pools.effects.emplace_back(Korvel::EffectName::Wave, engine::Template{"StandIn", [](engine::GameObject&) {}});
  pools.vfxs.emplace_back(Korvel::VFXName::LaserImpact, engine::Template{"StandIn", [](engine::GameObject&) {}});
  EXPECT_TRUE(Korvel::RegisterObstacleTemplates(pools, obstacle_tests::ShippedContent()));
  obj.SetActive(true);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "no name given twice";
  engine::GameObject* wave = Korvel::ObjectPooler::GetPooledObject(pools.Find(Korvel::EffectName::Wave));
  ASSERT_NE(wave, nullptr);
  EXPECT_NE(wave->GetComponent<Korvel::WaveEffect>(), nullptr);
  EXPECT_EQ(pools.Find(Korvel::VFXName::LaserImpact)->PoolTemplate().name, "LaserImpact");
}
