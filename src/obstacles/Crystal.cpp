/*
 * Keeps a pooled trail on the crystal while it is enabled, bursts it on death and turns bullets
 * aside. The trail is taken in OnEnable, moved by Update and returned in OnDisable, while the
 * explosion answers the health's death event. A deflection changes only the bullet's direction;
 * the crystal's own motion and health are untouched here.
 */
#include "obstacles/Crystal.h"

#include "combat/BulletMover.h"
#include "combat/Health.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "flow/SceneLoader.h"
#include "obstacles/ComplexParticleTool.h"
#include "obstacles/PooledEffects.h"
#include "services/SoundManager.h"

namespace Korvel {

void Crystal::Start() {
  if (health) health->OnDeath.Subscribe(this, [this] { DeathHandler(); });
}

void Crystal::OnEnable() {
  engine::GameObject* trail = PooledEffects::Take(VFXName::CrystalTrail, transform());
  if (!trail) return;
  vfxTrail = trail->GetComponent<engine::ParticleSystem>();
  if (vfxTrail) {
    // The trail is placed before Play so that emission starts at the crystal without waiting for
    // the first Update.
    vfxTrail->transform().SetPosition(transform().position());
    vfxTrail->Play();
  }
  if (auto* tool = trail->GetComponent<ComplexParticleTool>()) {
    tool->SetLoop(true);
    tool->SetScale(trailScale);
  }
}

void Crystal::Update() {
  if (vfxTrail) vfxTrail->transform().SetPosition(transform().position());
}

void Crystal::OnDisable() {
  // During a scene load the trail is not returned to the pool.
  if (SceneLoader::IsLoadingScene()) return;
  if (engine::ParticleSystem* trail = vfxTrail.Get()) PooledEffects::Release(trail->gameObject());
  vfxTrail.Reset();
}

void Crystal::DeathHandler() {
  if (SceneLoader::IsLoadingScene()) return;
  if (engine::GameObject* explosion = PooledEffects::Take(VFXName::CrystalExplosion, transform()))
    if (auto* tool = explosion->GetComponent<ComplexParticleTool>()) tool->SetScale(explosionScale);
  SoundManager::PlayMultiSoundAt("crystal_break", explosionAudioVolume, transform().position());
}

void Crystal::OnTriggerEnter(engine::Collider& other) {
  BulletMover* mover = other.gameObject().GetComponent<BulletMover>();
  if (!mover) return;
  const engine::Vec3 offset = other.transform().position() - transform().position();
  const float length = engine::math::Length(offset);
  // A bullet at the very centre has no side to bounce off; it flies on.
  if (length < engine::math::kEpsilon) return;
  hitNormal = offset / length;
  const engine::Vec3 d = other.transform().forward();
  // Mirrors the flight direction about the normal, which points from the crystal's centre to the
  // bullet. A bullet flying along (0, 0, 1) that meets the normal (0, 0, -1) has a dot product of
  // -1 and leaves along (0, 0, -1).
  result = d - 2.0f * glm::dot(d, hitNormal) * hitNormal;
  mover->SetDir(result);
}

}  // namespace Korvel
