// Breaking obstacles: which debris set replaces them, where and how fast its pieces fly, the
// pieces' solid first second, and the set going back to its pool.
#include <cmath>

#include "ObstacleTestKit.h"
#include "obstacles/ComplexObstacle.h"
#include "obstacles/DebrisOwner.h"

using engine::Vec3;
using Korvel::ObstacleName;

namespace {
// Returns the first active instance, or null when all of them are in the pool. It identifies a
// particular set only while no more than one of that name is active.
engine::GameObject* ActiveSet(Korvel::GamePool& pools, ObstacleName name) {
  for (const auto& ref : pools.obstaclePool.at(name).Instances())
    if (ref && ref->activeSelf()) return ref.Get();
  return nullptr;
}

// Each piece must fly flat, away from `from`, at `speed`.
void ExpectScatteredFrom(const Korvel::DebrisOwner& set, const Vec3& from, float speed) {
  for (const auto& piece : set._Debris()) {
    const Vec3 away = piece->transform().position() - from;
    // Normalized in three dimensions before y is dropped, so a piece above or below the origin
    // flies slower than speed. For example, an offset of (3, 4, 0) gives (0.6, 0.8, 0), and at
    // speed 10 the expected velocity is (6, 0, 0).
    const Vec3 flat = engine::math::Normalized(away);
    const Vec3 expected = Vec3(flat.x, 0, flat.z) * speed;
    const Vec3 v = piece->GetComponent<engine::Rigidbody>()->velocity;
    EXPECT_NEAR(v.x, expected.x, 1e-3f);
    // Compared exactly, because the vertical part must be set to zero and not merely come out
    // small.
    EXPECT_EQ(v.y, 0);
    EXPECT_NEAR(v.z, expected.z, 1e-3f);
  }
}
}  // namespace

TEST_F(ObstacleField, KilledBreakingObstacleScattersItsDebrisFromTheLastHit) {
  const Vec3 start(3, 0, 10), velocity(0, 0, -4);
  engine::GameObject& rock = Launch(ObstacleName::Ast_M1, start, velocity, Vec3(0.1f, 0.2f, 0.3f));
  RunSeconds(0.5);
  const Vec3 at = rock.transform().position();
  // The hit lies off the rock's centre, so scattering from the centre instead of from the recorded
  // hit would give the pieces other directions and fail below.
  const Vec3 hit = at + Vec3(-0.5f, 0, -0.8f);
  rock.GetComponent<Korvel::ComplexObstacle>()->Impact(hit);
  const float mass = rock.GetComponent<engine::Rigidbody>()->mass;
  // The template's authored base speed of the pieces (slower than the component's default).
  const float base = rock.GetComponent<Korvel::ComplexObstacle>()->minDebrisVelocity;
  EXPECT_LT(base, 15);
  HealthOf(rock).Kill();

  engine::GameObject* set = ActiveSet(pools(), ObstacleName::Ast_M1_Debris);
  ASSERT_NE(set, nullptr);
  EXPECT_NEAR(engine::math::Length(set->transform().position() - at), 0, 1e-4f);
  // Only the turn about y is left free. The set must stand level, and fmod lets a full turn of 360
  // count as 0.
  const Vec3 euler = set->transform().eulerAngles();
  EXPECT_NEAR(std::fmod(euler.x, 360.0f), 0, 1e-3f);
  EXPECT_NEAR(std::fmod(euler.z, 360.0f), 0, 1e-3f);
  auto& owner = *set->GetComponent<Korvel::DebrisOwner>();
  // The score table states how many pieces a set has, and that number must agree with the pieces
  // the set really holds.
  const auto& score = obstacle_tests::ShippedContent().obstacleScores.at(ObstacleName::Ast_M1_Debris);
  EXPECT_EQ(int(owner._Debris().size()), score.debrisPieces);
  // Heavier rocks pass on less of their speed of 4. A mass of 30 gives w = 3 and adds 4/3 to the
  // base speed, while a mass of 1 or less gives w = 1 and adds the full 4.
  const float w = mass > 1 ? mass / 15 + 1 : 1;
  ExpectScatteredFrom(owner, hit, base + 4 / w);
  for (const auto& piece : owner._Debris()) {
    // The spin is the same fixed vector for each piece.
    const Vec3 spin = piece->GetComponent<engine::Rigidbody>()->angularVelocity;
    EXPECT_NEAR(spin.x, 1.2f, 1e-5f);
    EXPECT_NEAR(spin.y, 1.4f, 1e-5f);
    EXPECT_NEAR(spin.z, 1.6f, 1e-5f);
  }
  // The pieces are obstacles of their own.
  EXPECT_EQ(manager().Obstacles().size(), owner._Debris().size());
}

TEST_F(ObstacleField, UnhitObstacleScattersFromWhereItWasEnabled) {
  const Vec3 start(-2, 0, 6);
  engine::GameObject& rock = Launch(ObstacleName::Ast_B1, start, Vec3(0, 0, -6));
  RunSeconds(0.5);
  // A pooled instance is enabled before it is placed, so its enable-time position is where its
  // previous life ended.
  const Vec3 leftAt = rock.transform().position();
  HealthOf(rock).ForceDisable();
  engine::GameObject& again = Launch(ObstacleName::Ast_B1, start, Vec3(0, 0, -6));
  ASSERT_EQ(&again, &rock);
  // Enabling seeds lastHitPos with the current position. No Impact call follows in this life, so
  // that seed remains the origin the debris scatters from.
  const Vec3 enabledAt = rock.GetComponent<Korvel::ComplexObstacle>()->lastHitPos;
  EXPECT_NEAR(engine::math::Length(enabledAt - leftAt), 0, 1e-4f);
  RunSeconds(0.5);
  HealthOf(rock).Kill();
  auto* set = ActiveSet(pools(), ObstacleName::Ast_B1_Debris);
  ASSERT_NE(set, nullptr);
  // This is the mass rule for masses above 1 without its other case, so the expected speed is
  // right only while this rock's mass stays above 1. The 6 added below is the rock's launch speed.
  const float w = rock.GetComponent<engine::Rigidbody>()->mass / 15 + 1;
  const float base = rock.GetComponent<Korvel::ComplexObstacle>()->minDebrisVelocity;
  ExpectScatteredFrom(*set->GetComponent<Korvel::DebrisOwner>(), enabledAt, base + 6 / w);
}

TEST_F(ObstacleField, PiecesAreSolidForTheirFirstSecond) {
  engine::GameObject& crystal = Launch(ObstacleName::Crystal, Vec3(0));
  RunFrames(1);
  HealthOf(crystal).Kill();
  auto* set = ActiveSet(pools(), ObstacleName::Crystal_Debris);
  ASSERT_NE(set, nullptr);
  const auto& pieces = set->GetComponent<Korvel::DebrisOwner>()->_Debris();
  // Without this check an empty set would let each loop below pass without testing anything.
  ASSERT_FALSE(pieces.empty());
  for (const auto& piece : pieces) EXPECT_FALSE(piece->GetComponent<engine::Collider>()->isTrigger);
  // The two waits bracket the switch at one second: still solid at 0.9 s, a trigger by 1.1 s.
  RunSeconds(0.9);
  for (const auto& piece : pieces) EXPECT_FALSE(piece->GetComponent<engine::Collider>()->isTrigger);
  RunSeconds(0.2);
  for (const auto& piece : pieces) EXPECT_TRUE(piece->GetComponent<engine::Collider>()->isTrigger);
  for (const auto& piece : pieces) EXPECT_TRUE(piece->activeSelf()) << "the pieces of a set do not fight each other";
}

TEST_F(ObstacleField, SetGoesBackAtTheCheckAfterItsLastPieceAndComesBackWhole) {
  engine::GameObject& rock = Launch(ObstacleName::Ast_M1, Vec3(0));
  RunFrames(1);
  HealthOf(rock).Kill();
  engine::GameObject* set = ActiveSet(pools(), ObstacleName::Ast_M1_Debris);
  ASSERT_NE(set, nullptr);
  const auto& pieces = set->GetComponent<Korvel::DebrisOwner>()->_Debris();
  std::vector<Vec3> initial;
  // Taken straight after the kill, before a frame has moved the pieces, so these are the places
  // they must return to when the set is reused.
  for (const auto& piece : pieces) initial.push_back(piece->transform().localPosition());

  RunSeconds(0.3);
  // Each piece is switched off after 0.3 s of flight, away from its recorded place. The set now
  // has no active piece, but it notices this only at its next check.
  for (const auto& piece : pieces) HealthOf(*piece).ForceDisable();
  // This makes 1.8 s since the set was enabled, still short of the check; the 0.3 s further down
  // bring it to 2.1 s, just past it.
  RunSeconds(1.5);
  EXPECT_TRUE(set->activeSelf()) << "the first check comes 2 s after enabling";
  RunSeconds(0.3);
  EXPECT_FALSE(set->activeSelf());

  engine::GameObject& next = Launch(ObstacleName::Ast_M1, Vec3(5, 0, 0));
  RunFrames(1);
  HealthOf(next).Kill();
  // The pieces reference belongs to this set, so the loop below means something only if the same
  // set comes back.
  ASSERT_EQ(ActiveSet(pools(), ObstacleName::Ast_M1_Debris), set) << "the set is reused";
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_TRUE(pieces[i]->activeSelf());
    // Local positions are compared because the second rock breaks somewhere else, which moves the
    // set in the world but must not change its layout.
    EXPECT_NEAR(engine::math::Length(pieces[i]->transform().localPosition() - initial[i]), 0, 1e-4f);
  }
}

TEST_F(ObstacleField, TwoStrongerRocksAtOnceBreakAWeakOneOnce) {
  engine::GameObject& weak = Launch(ObstacleName::Ast_M1, Vec3(0));
  // One stronger rock stands on each side, 4.4 apart, so the weak one is struck from both sides
  // within the same few frames. A second strike must not kill it again or take a second debris
  // set.
  Launch(ObstacleName::Ast_B1, Vec3(-2.2f, 0, 0));
  Launch(ObstacleName::Ast_B1, Vec3(2.2f, 0, 0));
  obstacle_tests::Counter killed;
  killed.Watch(HealthOf(weak).KilledEvent);
  RunFrames(3);
  EXPECT_FALSE(weak.activeSelf());
  EXPECT_EQ(killed.count, 1);
  EXPECT_EQ(ActiveCount(ObstacleName::Ast_M1_Debris), 1) << "one debris set";
  EXPECT_EQ(ActiveCount(ObstacleName::Ast_B1), 2);
}

TEST_F(ObstacleField, EmptyDebrisSetSendsItselfBackAtItsFirstCheck) {
  engine::GameObject& set = engine().CreateGameObject("Empty set");
  // With no pieces there is no last piece whose end could trigger the return, so the periodic
  // check alone has to send the set back.
  set.AddComponent<Korvel::DebrisOwner>();
  RunSeconds(2.1);
  EXPECT_FALSE(set.activeSelf());
}
