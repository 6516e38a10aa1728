/*
 * Hands out pooled effects and winds them down again. The Take overloads differ only in the kind
 * of name and the form of the pose; they end in one helper that finds the pool, draws an object
 * and places it. Release ends a use by switching the object off, now or later.
 */
#include "obstacles/PooledEffects.h"

#include "core/GamePool.h"
#include "core/ObjectPooler.h"
#include "engine/render/ParticleSystem.h"
#include "flow/SceneLoader.h"
#include "obstacles/ComplexParticleTool.h"
#include "obstacles/ManualDisable.h"

namespace Korvel {

namespace {
// Generic over the name's enum type, so that pools->Find gets the name in its own type.
template <class Name>
engine::GameObject* TakeAt(Name name, const engine::Vec3& position, const engine::Quat& rotation) {
  GamePool* pools = GamePool::instance();
  // A missing GamePool and a scene load both give null, so callers must check before using the
  // result.
  if (!pools || SceneLoader::IsLoadingScene()) return nullptr;
  engine::GameObject* obj = ObjectPooler::GetPooledObject(pools->Find(name));
  if (obj) ObjectPooler::SetPooledObject(*obj, position, rotation);
  return obj;
}
}  // namespace

engine::GameObject* PooledEffects::Take(VFXName name, const engine::Transform& at) {
  return TakeAt(name, at.position(), at.rotation());
}
engine::GameObject* PooledEffects::Take(VFXName name, const engine::Vec3& position, const engine::Quat& rotation) {
  return TakeAt(name, position, rotation);
}
engine::GameObject* PooledEffects::Take(EffectName name, const engine::Transform& at) {
  return TakeAt(name, at.position(), at.rotation());
}
engine::GameObject* PooledEffects::Take(EffectName name, const engine::Vec3& position, const engine::Quat& rotation) {
  return TakeAt(name, position, rotation);
}
engine::GameObject* PooledEffects::Take(ObstacleName name, const engine::Vec3& position, const engine::Quat& rotation) {
  return TakeAt(name, position, rotation);
}

void PooledEffects::Release(engine::GameObject& effect) {
  if (auto* tool = effect.GetComponent<ComplexParticleTool>()) tool->SetLoop(false);
  if (auto* ps = effect.GetComponent<engine::ParticleSystem>()) ps->Stop();
  // ManualDisable, when present, takes over the switch-off.
  if (auto* disable = effect.GetComponent<ManualDisable>())
    disable->SetDisable();
  else
    effect.SetActive(false);
}

}  // namespace Korvel
