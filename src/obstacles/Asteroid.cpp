/*
 * Gives a rock its pooled effects and hands them back when it leaves play. OnEnable takes the
 * trail; Burn and Electrify each add one effect that follows the rock and change its speed.
 * OnDisable gives all three up, raises the event for each hit flag that is set and clears the
 * state for the next use. The explosion hangs on the health's death event instead, so a rock that
 * is merely switched off does not burst.
 */
#include "obstacles/Asteroid.h"

#include "combat/Health.h"
#include "combat/ScreenShake.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "flow/SceneLoader.h"
#include "obstacles/ComplexParticleTool.h"
#include "obstacles/PooledEffects.h"
#include "obstacles/effects/ElectricMoveEffect.h"
#include "obstacles/effects/FlameEffect.h"
#include "services/SoundManager.h"

namespace Korvel {

engine::Event<> Asteroid::DestroyedByEnergyParticleEvent;
engine::Event<> Asteroid::DestroyedByElectricCloudEvent;
engine::Event<> Asteroid::DestoyedByCrystalEvent;
// The events are static and outlive the single asteroid, so their subscribers are cleared by a
// class reset. It is defined after the events so that they are constructed before it is
// registered.
const bool Asteroid::reset_ = engine::Engine::RegisterClassReset([] {
  DestroyedByEnergyParticleEvent.Clear();
  DestroyedByElectricCloudEvent.Clear();
  DestoyedByCrystalEvent.Clear();
});

void Asteroid::Start() {
  if (health) health->OnDeath.Subscribe(this, [this] { DeathHandler(); });
}

void Asteroid::OnEnable() {
  engine::GameObject* trail = PooledEffects::Take(VFXName::AsteroidTrail, transform());
  if (!trail) return;
  vfxTrail = trail->GetComponent<engine::ParticleSystem>();
  if (vfxTrail) vfxTrail->Play();
  if (auto* tool = trail->GetComponent<ComplexParticleTool>()) {
    // Children 0 and 1 of the trail keep their own scale; the root and the other children follow
    // trailScale.
    tool->SetScale(trailScale, {0, 1});
    tool->SetLoop(true);
  }
}

void Asteroid::Update() {
  // The flame and the sparks follow the rock by themselves.
  if (vfxTrail) vfxTrail->transform().SetPosition(transform().position());
}

namespace {
// Followers die out on their own once stopped; anything else is released as a trail is.
template <class Follower>
void StopFollower(engine::GameObject& effect) {
  if (auto* follower = effect.GetComponent<Follower>())
    follower->StopEffect();
  else
    PooledEffects::Release(effect);
}
}  // namespace

void Asteroid::OnDisable() {
  // While a scene loads, nothing is released and no event is raised, so rocks switched off by the
  // load do not count as destroyed.
  if (SceneLoader::IsLoadingScene()) return;
  if (engine::ParticleSystem* trail = vfxTrail.Get()) PooledEffects::Release(trail->gameObject());
  // The reference is dropped along with the release, so this rock cannot move a trail that another
  // object has since taken from the pool.
  vfxTrail.Reset();
  if (engine::GameObject* f = flame.Get()) StopFollower<FlameEffect>(*f);
  flame.Reset();
  if (engine::GameObject* e = electric.Get()) StopFollower<ElectricMoveEffect>(*e);
  electric.Reset();
  // The cause is reported only now, from flags set at the hit. A rock marked in two ways raises
  // both events.
  if (isHitByExplosion_) DestroyedByEnergyParticleEvent.Invoke();
  if (isHitByWaveEffect_) DestroyedByElectricCloudEvent.Invoke();
  if (isHitByCrystal_) DestoyedByCrystalEvent.Invoke();
  isHitByCrystal_ = burning_ = isElectric_ = isHitByExplosion_ = isHitByWaveEffect_ = false;
}

void Asteroid::Burn() {
  if (burning_) return;
  burning_ = true;
  flame = PooledEffects::Take(VFXName::AsteroidFlame, transform());
  if (flame)
    if (auto* effect = flame->GetComponent<FlameEffect>()) effect->Init(transform(), flameSize);
  if (auto* rb = GetComponent<engine::Rigidbody>()) {
    const float speed = engine::math::Length(rb->velocity);
    // Adds a fixed 5 to the speed and keeps the direction: (3, 0, 4) becomes (6, 0, 8). A rock at
    // rest has no direction, so it is left alone instead of dividing by zero.
    if (speed > engine::math::kEpsilon) rb->velocity += rb->velocity / speed * kBurnSpeedGain;
  }
}

void Asteroid::Electrify() {
  if (isElectric_) return;
  isElectric_ = true;
  electric = PooledEffects::Take(EffectName::Electric, transform());
  if (electric)
    if (auto* effect = electric->GetComponent<ElectricMoveEffect>()) effect->Init(transform(), electricSize);
  // Scales the speed, so the order matters when both states apply: from 20, burning first gives
  // 31.25, electrifying first gives 30.
  if (auto* rb = GetComponent<engine::Rigidbody>()) rb->velocity *= kElectricSpeedFactor;
}

void Asteroid::DeathHandler() {
  if (SceneLoader::IsLoadingScene()) return;
  engine::GameObject* explosion = PooledEffects::Take(VFXName::AsteroidExplosion, transform());
  if (explosion)
    if (auto* tool = explosion->GetComponent<ComplexParticleTool>()) tool->SetScale(explosionScale, {0});
  SoundManager::PlayMultiSoundAt("rock_break", explosionAudioVolume, transform().position());
  if (shakeOnDeath > 0) ScreenShake::Kick(shakeOnDeath);
}

}  // namespace Korvel
