/*
 * Drives particle emitters through simulated time and checks how many particles live, where they
 * are and how they look. Each test gets an emitter from the fixture, already playing but emitting
 * nothing, switches on the one feature it examines, then either runs frames or calls Emit for an
 * exact number. The 100 s default lifetime keeps particles from dying during a test, so counts add
 * up unless a test shortens it. Settings are changed between frames and show their effect in the
 * particles read afterwards.
 */
#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

class ParticleSystemTest : public EngineTest {
 protected:
  ParticleSystemTest() { backend().SetFrameSeconds(1.0 / 64); }  // exact in binary: counts land on whole numbers

  // A still emitter: particles stay where they are born unless a test moves them.
  ParticleSystem& Emitter(const char* name = "fx", Transform* parent = nullptr) {
    // The emitter plays as soon as it is added, before the settings below are made. No frame runs
    // in between, so the first simulated step already sees them.
    auto& ps = engine().CreateGameObject(name, parent).AddComponent<ParticleSystem>();
    ps.main.startLifetime = 100;
    ps.main.startSpeed = 0;
    ps.shape.enabled = false;
    ps.emission.rateOverTime = 0;
    return ps;
  }
};

TEST_F(ParticleSystemTest, RateOverTimeAndBurstsAcrossLoops) {
  ParticleSystem& ps = Emitter();
  ps.main.duration = 2;
  ps.emission.rateOverTime = 10;
  // The first burst gives 30 particles once at 0 s. The second gives 5 particles in each of 3
  // cycles 0.25 s apart, at 0.5, 0.75 and 1.0 s.
  ps.emission.bursts = {{0, 30, 1, 0.01f, 1}, {0.5f, 5, 3, 0.25f, 1}};
  EXPECT_TRUE(ps.isPlaying()) << "plays on awake";

  struct Step {
    double seconds;
    int expected;
  } steps[] = {
      {0.25, 30 + 2},             // the burst at 0, then 10 per second
      {0.25, 30 + 5 + 5},         // first of three bursts at 0.5
      {0.5, 30 + 15 + 10},        // 0.75 and 1.0
      {0.75, 30 + 15 + 17},       // no fourth cycle of the burst
      {0.25, 30 + 15 + 20 + 30},  // at 2 s a new loop: the burst at 0 again
  };
  // The steps are increments, and the expected counts are running totals because nothing dies.
  // Part particles are not counted yet: after 0.25 s the rate has earned 2.5, which shows as 2,
  // and after 1.75 s 17.5 shows as 17.
  for (const Step& s : steps) {
    RunSeconds(s.seconds);
    EXPECT_EQ(ps.particleCount(), s.expected) << "at " << ps.time();
  }
}

TEST_F(ParticleSystemTest, MaxParticlesCapsAndTrims) {
  ParticleSystem& ps = Emitter();
  ps.emission.rateOverTime = 1000;
  ps.main.maxParticles = 50;
  RunSeconds(1);
  EXPECT_EQ(ps.particleCount(), 50);
  ps.main.maxParticles = 10;  // a fading effect lowers its maximum
  // One frame at the lower limit removes 40 live particles, although their 100 s are far from
  // over.
  RunFrames(1);
  EXPECT_EQ(ps.particleCount(), 10);
  ps.main.maxParticles = 0;
  RunFrames(1);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieClearEmptiesAtOnce) {
  ParticleSystem& ps = Emitter();
  ps.main.startLifetime = 0.5f;
  // At 64 per second and 64 frames per second one particle is born per frame, so a lifetime of 0.5
  // s keeps 32 alive.
  ps.emission.rateOverTime = 64;
  RunSeconds(1);
  int live = ps.particleCount();
  EXPECT_EQ(live, 32) << "half a second's worth alive with a 0.5 s lifetime";

  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.IsAlive());
  RunSeconds(0.25);
  EXPECT_EQ(ps.particleCount(), 16) << "no new ones; the old ones live out their time";
  RunSeconds(0.25);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());

  ps.Play();
  RunSeconds(0.25);
  EXPECT_EQ(ps.particleCount(), 16);
  ps.Clear();
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isPlaying()) << "clearing does not stop";
  // Emits again first, so that the zero after StopEmittingAndClear comes from that call and not
  // from the Clear above.
  RunSeconds(0.25);
  ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps.particleCount(), 0);
  ps.Pause();
  EXPECT_FALSE(ps.isPaused()) << "a stopped emitter does not pause";
}

TEST_F(ParticleSystemTest, OneShotEndsByItself) {
  ParticleSystem& ps = Emitter();
  ps.main.looping = false;
  ps.main.duration = 1;
  ps.main.startLifetime = 1.5f;
  ps.emission.rateOverTime = 10;
  RunSeconds(1);
  EXPECT_EQ(ps.particleCount(), 10);
  // Emission ends with the 1 s duration, but the system still counts as playing while particles
  // born in that second live on.
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  RunSeconds(0.75);
  EXPECT_EQ(ps.particleCount(), 8) << "no second cycle; the two born by 0.25 s have died";
  EXPECT_TRUE(ps.isPlaying());
  // This reaches 2.75 s; the last particle, born at about 1 s, died at about 2.5 s.
  RunSeconds(1);
  EXPECT_TRUE(ps.isStopped()) << "stops once its last particle is gone";
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, StartDelayAndPause) {
  ParticleSystem& ps = Emitter();
  // The emitter is already playing, so it is stopped first: the start delay applies to a Play from
  // the stopped state.
  ps.Stop();
  ps.main.startDelay = 0.5f;
  ps.emission.rateOverTime = 8;
  ps.Play();
  RunSeconds(0.5);
  EXPECT_EQ(ps.particleCount(), 0);
  RunSeconds(0.5);
  EXPECT_EQ(ps.particleCount(), 4);
  ps.Pause();
  RunSeconds(1);
  EXPECT_EQ(ps.particleCount(), 4);
  EXPECT_TRUE(ps.isPaused());
  ps.Play();  // resumes where it was, no new delay
  // Half a second at 8 per second adds 4 to the 4 already there. A repeated start delay would have
  // used up that time and left the count at 4.
  RunSeconds(0.5);
  EXPECT_EQ(ps.particleCount(), 8);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterWorldOnesStay) {
  ParticleSystem& local = Emitter("local");
  ParticleSystem& world = Emitter("world");
  world.main.simulationSpace = SimulationSpace::World;
  for (ParticleSystem* ps : {&local, &world}) {
    ps->transform().SetPosition({1, 0, 0});
    ps->Emit(1);
  }
  // Both particles sit at their emitter's origin, so the rotation does not shift them and the
  // local one simply lands on the new position.
  for (ParticleSystem* ps : {&local, &world}) {
    ps->transform().SetPosition({6, 0, 0});
    ps->transform().SetRotation(math::Euler(0, 90, 0));
  }
  RunFrames(1);
  EXPECT_NEAR(glm::distance(local.particles()[0].position, Vec3(6, 0, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(world.particles()[0].position, Vec3(1, 0, 0)), 0, 1e-5f);

  // A moving particle turns with a local emitter: forward (+z) becomes +x after a quarter turn.
  ParticleSystem& jet = Emitter("jet");
  jet.main.startSpeed = 2;
  jet.Emit(1);
  // The particle is already flying along +z when the emitter turns, so the reported velocity and
  // position must both be turned for a local emitter.
  jet.transform().SetRotation(math::Euler(0, 90, 0));
  RunSeconds(1);
  EXPECT_NEAR(glm::distance(jet.particles()[0].velocity, Vec3(2, 0, 0)), 0, 1e-4f);
  EXPECT_NEAR(jet.particles()[0].position.x, 2, 1e-3f);
}

TEST_F(ParticleSystemTest, ScalingModesScaleSizeSpeedOrOnlyShape) {
  struct Case {
    ScalingMode mode;
    float parentScale, ownScale;
    float size, speed;
  } cases[] = {
      {ScalingMode::Local, 3, 2, 2, 2},
      {ScalingMode::Hierarchy, 3, 2, 6, 6},
      {ScalingMode::Shape, 3, 2, 1, 1},
  };
  for (const Case& c : cases) {
    GameObject& parent = engine().CreateGameObject("parent");
    parent.transform().SetLocalScale(Vec3(c.parentScale));
    ParticleSystem& ps = Emitter("fx", &parent.transform());
    ps.transform().SetLocalScale(Vec3(c.ownScale));
    ps.main.scalingMode = c.mode;
    ps.main.startSize = 1;
    ps.main.startSpeed = 1;
    ps.Emit(1);
    EXPECT_NEAR(ps.particles()[0].size, c.size, 1e-5f) << int(c.mode);
    EXPECT_NEAR(glm::length(ps.particles()[0].velocity), c.speed, 1e-5f) << int(c.mode);
  }
  // A local effect grows with its emitter afterwards, too.
  ParticleSystem& ps = Emitter();
  ps.Emit(1);
  ps.transform().SetLocalScale(Vec3(4));
  // Size is worked out again as the simulation runs: a particle born with size 1 at scale 1 reads
  // 4 after one frame at scale 4.
  RunFrames(1);
  EXPECT_NEAR(ps.particles()[0].size, 4, 1e-5f);
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimParticles) {
  ParticleSystem& ps = Emitter();
  ps.shape.enabled = true;
  ps.main.startSpeed = 1;
  ps.shape.radius = 2;

  ps.shape.shapeType = ParticleShapeType::Sphere;
  ps.Emit(200);
  for (const Particle& p : ps.particles()) {
    EXPECT_LE(glm::length(p.position), 2.0001f);
    // A dot product of zero or more means the velocity does not point back towards the centre; the
    // small margin allows for rounding.
    EXPECT_GT(glm::dot(p.position, p.velocity), -1e-5f) << "outwards";
  }
  ps.Clear();
  ps.shape.shapeType = ParticleShapeType::Hemisphere;
  ps.Emit(200);
  for (const Particle& p : ps.particles()) EXPECT_GE(p.position.z, -1e-5f);
  ps.Clear();
  ps.shape.shapeType = ParticleShapeType::Cone;
  ps.shape.angle = 30;
  ps.Emit(200);
  // The cosine falls as the angle grows, so staying inside the cone means a normalised z of at
  // least this value. The extra 0.001 degrees absorbs rounding.
  float cosLimit = std::cos(30.001f * math::kDeg2Rad);
  for (const Particle& p : ps.particles()) {
    EXPECT_NEAR(p.position.z, 0, 1e-6f);
    EXPECT_LE(glm::length(Vec2(p.position)), 2.0001f);
    EXPECT_GE(glm::normalize(p.velocity).z, cosLimit) << "within the cone's angle";
  }
  ps.Clear();
  ps.shape.shapeType = ParticleShapeType::Box;
  // These are full edge lengths, so the half extents are 1, 2 and 3. After the turn below, the x
  // limit is 3 and the z limit 1.
  ps.shape.boxSize = {2, 4, 6};
  ps.transform().SetRotation(math::Euler(0, 90, 0));
  ps.Emit(200);
  for (const Particle& p : ps.particles()) {
    // The box turns with the emitter: its local z (depth 6) now lies along x.
    EXPECT_LE(std::fabs(p.position.x), 3.0001f);
    EXPECT_LE(std::fabs(p.position.y), 2.0001f);
    EXPECT_LE(std::fabs(p.position.z), 1.0001f);
    EXPECT_NEAR(glm::distance(p.velocity, Vec3(1, 0, 0)), 0, 1e-5f);
  }
}

TEST_F(ParticleSystemTest, OverLifetimeGravityAndNoise) {
  ParticleSystem& ps = Emitter();
  ps.main.startLifetime = 2;
  ps.main.startSize = 4;
  ps.main.startColor = ColorRange(Vec4(1, 0.5f, 1, 1));
  ps.main.gravityModifier = 1;
  ps.sizeOverLifetime.enabled = true;
  ps.sizeOverLifetime.size = KeyedCurve::Linear(0, 1, 1, 0);
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.end = Vec4(1, 1, 0, 0);
  ps.Emit(1);
  // One second is half of the 2 s lifetime, so both blends stand at 0.5: size is 4 × 0.5 = 2, and
  // blue and alpha are 1 × 0.5, while green keeps its starting 0.5.
  RunSeconds(1);
  const Particle& p = ps.particles()[0];
  EXPECT_NEAR(p.size, 2, 1e-5f);
  EXPECT_NEAR(glm::distance(p.color, Vec4(1, 0.5f, 0.5f, 0.5f)), 0, 1e-5f);
  EXPECT_NEAR(p.velocity.y, -9.81f, 1e-4f);
  // Each step adds gravity to the velocity before moving the particle, so k starts at 1: 2080 /
  // 4096 = 65 / 128, slightly more than the 1 / 2 of continuous motion.
  EXPECT_NEAR(p.position.y, -9.81f * 65 / 128, 1e-3f);  // Σ k·dt² over 64 steps of 1/64

  // The first emitter is the control: with no speed and no noise its particle must stay exactly at
  // the origin.
  ParticleSystem& still = Emitter("still");
  ParticleSystem& drifting = Emitter("drift");
  drifting.noise.enabled = true;
  drifting.noise.strength = 3;
  still.Emit(1);
  drifting.Emit(1);
  RunSeconds(1);
  EXPECT_EQ(still.particles()[0].position, Vec3(0));
  EXPECT_GT(glm::length(drifting.particles()[0].position), 0.1f);
}

TEST_F(ParticleSystemTest, ChildrenPlayAndStopTogether) {
  ParticleSystem& parent = Emitter("parent");
  ParticleSystem& child = Emitter("child", &parent.transform());
  // Clearing the flag does not halt emitters that already play, hence the explicit stops before
  // the test begins.
  for (ParticleSystem* ps : {&parent, &child}) ps->main.playOnAwake = false;
  parent.Stop();
  child.Stop();
  parent.Play();
  EXPECT_TRUE(child.isPlaying());
  parent.Stop(false);
  EXPECT_TRUE(child.isPlaying());
  // The parent is already stopped here, yet the call must still reach its child.
  parent.Stop();
  EXPECT_FALSE(child.isPlaying());
}

TEST_F(ParticleSystemTest, SwitchingOffClearsSwitchingOnReplays) {
  ParticleSystem& ps = Emitter();
  ps.emission.rateOverTime = 64;
  RunSeconds(1);
  ps.gameObject().SetActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  // Time spent inactive must not count: the clock reads 0 on reactivation, and half a second then
  // yields 32 particles.
  RunSeconds(1);
  ps.gameObject().SetActive(true);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.time(), 0);
  RunSeconds(0.5);
  EXPECT_EQ(ps.particleCount(), 32);

  // The flag is consulted on reactivation as well, not just when the component is first added.
  ps.main.playOnAwake = false;
  ps.gameObject().SetActive(false);
  ps.gameObject().SetActive(true);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
  auto run = [&](uint64_t seed) {
    // Seeding comes before the emitter is created, so whatever it draws from the shared generator
    // starts at the same point in each run.
    Rand().Seed(seed);
    ParticleSystem& ps = Emitter();
    ps.shape.enabled = true;
    ps.main.startSpeed = FloatRange(1, 5);
    ps.main.startSize = FloatRange(0.5f, 2);
    ps.main.startColor = ColorRange(Vec4(1, 0, 0, 1), Vec4(0, 0, 1, 1));
    ps.emission.rateOverTime = 50;
    RunSeconds(0.5);
    std::vector<Vec3> out;
    // Adding the red component to all three coordinates makes a difference in colour break the
    // comparison as well as one in position.
    for (auto& p : ps.particles()) out.push_back(p.position + p.color.x);
    // Switched off, this emitter produces nothing more while the next run is simulated.
    ps.gameObject().SetActive(false);
    return out;
  };
  auto a = run(7), b = run(7), c = run(8);
  ASSERT_EQ(a.size(), 25u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

}  // namespace
