#include "mission/MissileBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "obstacles/PooledEffects.h"
#include "services/SoundManager.h"

namespace Korvel {

void MissileBehaviour::Load(engine::Transform& parent) {
  transform().SetParent(&parent, false);
  transform().SetLocalPosition(engine::Vec3(0));
  transform().SetLocalRotation(engine::math::kIdentity);
}

void MissileBehaviour::Launch() {
  launched = true;
  transform().SetParent(nullptr, true);
  if (vfxThruster) vfxThruster->Play();
  if (engine::GameObject* trail = PooledEffects::Take(VFXName::MissileTrail, TrailAnchor())) {
    vfxTrail = trail;
    if (auto* emitter = trail->GetComponent<engine::ParticleSystem>()) emitter->Play();
  }
  SoundManager::PlaySound("missile_launch");
}

// After the physics steps have moved the missile, so the trail sits on its thruster when drawn.
void MissileBehaviour::LateUpdate() {
  if (!launched) return;
  if (engine::GameObject* trail = vfxTrail.Get()) trail->transform().SetPosition(TrailAnchor().position());
}

void MissileBehaviour::OnDisable() {
  launched = false;
  if (vfxThruster) vfxThruster->Stop();
  if (engine::GameObject* trail = vfxTrail.Get()) PooledEffects::Release(*trail);
  vfxTrail.Reset();
  // Switched off itself (back to its pool), not merely hidden with its ship: it must not stay on
  // a launch point, where its next use would ride along with the turret.
  if (!gameObject().activeSelf() && transform().parent()) transform().SetParent(nullptr, true);
}

}  // namespace Korvel
