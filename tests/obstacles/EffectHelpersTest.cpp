// The helpers that size pooled effects and send them back to their pools.
#include "EngineFixture.h"
#include "combat/Health.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "obstacles/AutoDisable.h"
#include "obstacles/ComplexParticleTool.h"
#include "obstacles/HitFlash.h"
#include "obstacles/ManualDisable.h"
#include "obstacles/ParticleAutoPlay.h"
#include "obstacles/ParticleTool.h"
#include "obstacles/VFX_Manager.h"
#include "obstacles/VFX_Thruster.h"

using engine::Vec3;

namespace {
// An effect with an emitter on itself and on each of three children, the children at scale 0.5.
engine::GameObject& Effect(engine::Engine& e) {
  engine::GameObject& root = e.CreateGameObject("Effect");
  // Kept off until the children and their scales exist, so that the tool finds the finished
  // effect, with 0.5 on each child, when the root is switched on.
  root.SetActive(false);
  root.AddComponent<engine::ParticleSystem>();
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& child = e.CreateGameObject("Child", &root.transform());
    child.transform().SetLocalScale(Vec3(0.5f));
    child.AddComponent<engine::ParticleSystem>();
  }
  root.AddComponent<Korvel::ComplexParticleTool>();
  root.SetActive(true);
  return root;
}
// Children are numbered in the order they were created. The local scale leaves out the root's own
// scaling, so a skipped child still reads 0.5 under a root at 2.
Vec3 ChildScale(engine::GameObject& root, int k) { return root.transform().GetChild(k)->localScale(); }
}  // namespace

TEST_F(EngineTest, ComplexScalingStartsFromTheRecordedScalesAndSkipsListedChildren) {
  engine::GameObject& effect = Effect(engine());
  auto& tool = *effect.GetComponent<Korvel::ComplexParticleTool>();
  // The list holds the indices of children to leave alone. The root goes from 1 to 2, children 0
  // and 1 keep 0.5, and child 2 becomes 0.5 * 2 = 1.
  tool.SetScale(2, {0, 1});
  EXPECT_EQ(effect.transform().localScale(), Vec3(2));
  EXPECT_EQ(ChildScale(effect, 0), Vec3(0.5f));
  EXPECT_EQ(ChildScale(effect, 1), Vec3(0.5f));
  EXPECT_EQ(ChildScale(effect, 2), Vec3(1));

  tool.SetScale(3);
  // Each call multiplies the recorded scale, not the current one. Otherwise the root would now
  // stand at 2 * 3 * 1 = 6 and child 0 at 0.5 * 3 = 1.5.
  tool.SetScale(1);
  EXPECT_EQ(effect.transform().localScale(), Vec3(1)) << "no scaling piles up on a reused effect";
  EXPECT_EQ(ChildScale(effect, 0), Vec3(0.5f));

  // The loop setting must reach the emitters of the children as well as the root's, or parts of
  // the effect would go on repeating.
  tool.SetLoop(false);
  EXPECT_FALSE(effect.GetComponent<engine::ParticleSystem>()->main.looping);
  for (int k = 0; k < 3; ++k)
    EXPECT_FALSE(effect.transform().GetChild(k)->gameObject().GetComponent<engine::ParticleSystem>()->main.looping);
}

TEST_F(EngineTest, DelayedSwitchOffsDoNotCatchTheNextUse) {
  engine::GameObject& trail = engine().CreateGameObject("Trail");
  trail.AddComponent<Korvel::ManualDisable>().delay = 1;
  // This call starts the one-second countdown.
  trail.GetComponent<Korvel::ManualDisable>()->SetDisable();
  RunSeconds(0.5);
  trail.SetActive(false);  // gone another way first
  trail.SetActive(true);   // and taken again
  // Now 1.2 s have passed since SetDisable, so a countdown that survived the switch-off would have
  // fired at 1 s and ended the trail's new use.
  RunSeconds(0.7);
  EXPECT_TRUE(trail.activeSelf());

  engine::GameObject& burst = engine().CreateGameObject("Burst");
  burst.AddComponent<Korvel::AutoDisable>().delay = 2;
  RunSeconds(1);
  burst.SetActive(false);
  burst.SetActive(true);
  // The clock stands at 2.5 s from the first enabling but only 1.5 s from the second. The old
  // deadline at 2 s must therefore have been dropped; the new one falls within the next 0.7 s.
  RunSeconds(1.5);
  EXPECT_TRUE(burst.activeSelf()) << "a fresh 2 s from the new enabling";
  RunSeconds(0.7);
  EXPECT_FALSE(burst.activeSelf());
}

TEST_F(EngineTest, ASingleEffectScalesFromItsRecordedScale) {
  engine::GameObject& obj = engine().CreateGameObject("Impact");
  // Switched off first so that 0.5 is already in place when the tool is enabled and takes its
  // scale as the base.
  obj.SetActive(false);
  obj.transform().SetLocalScale(Vec3(0.5f));
  auto& tool = obj.AddComponent<Korvel::ParticleTool>();
  obj.SetActive(true);
  tool.SetScale(3);
  // From the base of 0.5 the first call gives 1.5 and this one gives 1. Scaling the current value
  // would give 3.
  tool.SetScale(2);
  EXPECT_EQ(obj.transform().localScale(), Vec3(1));
}

TEST_F(EngineTest, FadesRunOnTheManagerAndEndAtZeroWithTheFirstEmitterStopped) {
  auto& manager = engine().CreateGameObject("VFX").AddComponent<Korvel::VFX_Manager>();
  engine::GameObject& effect = Effect(engine());
  auto& first = *effect.GetComponent<engine::ParticleSystem>();
  Korvel::VFX_Manager::Emitters emitters = Korvel::VFX_Manager::GetParticlesInChildrenToArray(first);
  ASSERT_EQ(emitters.size(), 4u);
  EXPECT_EQ(emitters[0].Get(), &first) << "the emitter first, then its children's";
  Korvel::VFX_Manager::SetParticlesAlpha(emitters, 0.8f);
  // The first emitter gets a colour with unequal channels but the same alpha of 0.8, so a fade
  // that touched red, green or blue would show up below.
  first.main.startColor = engine::ColorRange(engine::Vec4(1, 0.5f, 0.25f, 0.8f));
  manager.FadeParticles(emitters, 0.5f);
  RunSeconds(0.25);
  // Halfway through a 0.5 s fade the alpha is 0.8 * 0.5 = 0.4. It falls by 1.6 a second, so the
  // tolerance of 0.05 allows for about 0.03 s of frame timing.
  EXPECT_NEAR(emitters[1]->main.startColor.color().w, 0.4f, 0.05f);
  EXPECT_TRUE(first.isPlaying());
  // This brings the total to 0.55 s, just past the end of the fade, where the alpha must be
  // exactly zero and the first emitter stopped.
  RunSeconds(0.3);
  for (const auto& ps : emitters) EXPECT_EQ(ps->main.startColor.color().w, 0);
  EXPECT_EQ(first.main.startColor.color(), engine::Vec4(1, 0.5f, 0.25f, 0)) << "only the alpha changes";
  EXPECT_FALSE(first.isPlaying());

  // An inactive manager does not fade: the emitters keep their alpha.
  Korvel::VFX_Manager::SetParticlesAlpha(emitters, 1);
  manager.gameObject().SetActive(false);
  manager.FadeParticles(emitters, 0.1f);
  // The wait is three times the length of the fade, so a fade that had started would be finished
  // by now.
  RunSeconds(0.3);
  EXPECT_EQ(emitters[2]->main.startColor.color().w, 1);
}

TEST_F(EngineTest, AThrusterIsLitWhenSwitchedOnAndFadedWhenSwitchedOff) {
  // The manager sits on an object of its own and so stays active when the missile is switched off.
  // On the missile it would go inactive too, and an inactive manager does not fade.
  engine().CreateGameObject("VFX").AddComponent<Korvel::VFX_Manager>();
  engine::GameObject& holder = engine().CreateGameObject("Missile");
  engine::GameObject& effect = Effect(engine());
  effect.transform().SetParent(&holder.transform());
  // The thruster's particle must be assigned before it is enabled, because enabling is what fills
  // particles with that emitter and its three children.
  holder.SetActive(false);
  auto& thruster = holder.AddComponent<Korvel::VFX_Thruster>();
  thruster.particle = effect.GetComponent<engine::ParticleSystem>();
  holder.SetActive(true);
  EXPECT_EQ(thruster.particles.size(), 4u);
  EXPECT_EQ(thruster.particles[3]->main.startColor.color().w, 1);
  holder.SetActive(false);
  // The fade has to go on while the holder is inactive, and 0.6 s must be enough for it to reach
  // zero.
  RunSeconds(0.6);
  EXPECT_EQ(thruster.particles[3]->main.startColor.color().w, 0);
  holder.SetActive(true);
  // Checked without running a frame: switching on has to restore the alpha at once, undoing the
  // finished fade.
  EXPECT_EQ(thruster.particles[3]->main.startColor.color().w, 1) << "lit again";
}

TEST_F(EngineTest, AnAutoPlayStartsItsEmitterAfterItsDelay) {
  engine::GameObject& obj = engine().CreateGameObject("Later");
  obj.SetActive(false);
  auto& ps = obj.AddComponent<engine::ParticleSystem>();
  // With playOnAwake left on, the emitter could start by itself when enabled and the delay would
  // not be tested.
  ps.main.playOnAwake = false;
  auto& autoPlay = obj.AddComponent<Korvel::ParticleAutoPlay>();
  autoPlay.ps = &ps;
  autoPlay.delay = 0.5f;
  obj.SetActive(true);
  // The checks at 0.4 s and 0.6 s bracket the delay of 0.5 s.
  RunSeconds(0.4);
  EXPECT_FALSE(ps.isPlaying());
  RunSeconds(0.2);
  EXPECT_TRUE(ps.isPlaying());
}

TEST_F(EngineTest, AHitLightsTheObstacleUpForAMomentAndFlashingRocksShareOneMaterial) {
  // Builds a rock with its health on the root and its renderer on a child. The flash is handed the
  // health, and the model is in place before the root is switched on.
  auto rock = [&](const engine::MaterialPtr& look) -> engine::GameObject& {
    engine::GameObject& root = engine().CreateGameObject("Rock");
    root.SetActive(false);
    root.AddComponent<Korvel::Health>().maxHealth = 5;
    engine::GameObject& model = engine().CreateGameObject("Model", &root.transform());
    model.AddComponent<engine::MeshRenderer>().SetSharedMaterial(look);
    auto& flash = root.AddComponent<Korvel::HitFlash>();
    flash.health = root.GetComponent<Korvel::Health>();
    root.SetActive(true);
    return root;
  };
  auto modelOf = [](engine::GameObject& root) {
    return root.transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
  };
  // Both rocks wear the same material, so a flash that wrote its glow into it would light up each
  // rock sharing it. The flash has to swap in another material instead.
  const auto stone = std::make_shared<engine::Material>("Lit");
  engine::GameObject& a = rock(stone);
  engine::GameObject& b = rock(stone);
  RunFrames(1);
  a.GetComponent<Korvel::Health>()->TakeDamage(1);
  b.GetComponent<Korvel::Health>()->TakeDamage(1);
  // No frame runs between the damage and this check, so the swap has to happen within TakeDamage
  // itself.
  EXPECT_NE(modelOf(a)->sharedMaterial(), stone);
  EXPECT_EQ(modelOf(a)->sharedMaterial(), modelOf(b)->sharedMaterial()) << "one twin for every flashing rock";
  EXPECT_GT(modelOf(a)->sharedMaterial()->GetColor("_EmissionColor").x, 0.5f);
  EXPECT_EQ(stone->GetColor("_EmissionColor"), engine::Vec4(0, 0, 0, 1)) << "the shared look is untouched";
  RunSeconds(0.15);
  EXPECT_EQ(modelOf(a)->sharedMaterial(), stone);

  // Killed mid-flash: back in its pool with its own look, ready for its next use.
  b.GetComponent<Korvel::Health>()->TakeDamage(1);
  // The rock goes off before any time passes, so the flash cannot have run out. Switching off has
  // to put the original material back, or the rock would start its next use still lit.
  b.SetActive(false);
  EXPECT_EQ(modelOf(b)->sharedMaterial(), stone);
}
