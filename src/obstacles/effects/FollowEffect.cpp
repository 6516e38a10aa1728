/*
 * Keeps an effect on a moving target. Init sets the target and size, Update copies the position
 * each frame, and StopEffect lets go and schedules the switch-off. The emitter comes from the
 * subclass and may be null.
 */
#include "obstacles/effects/FollowEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace Korvel {

void FollowEffect::Init(engine::Transform& followed, float size) {
  target = &followed;
  // A stop still pending from the last use must not switch the new one off.
  CancelInvoke();
  if (engine::ParticleSystem* emitter = Emitter()) {
    emitter->transform().SetLocalScale(engine::Vec3(size));
    if (!emitter->isPlaying()) emitter->Play();
  }
  // Placed at once, so the effect does not wait for the next Update to reach its target.
  transform().SetPosition(followed.position());
}

void FollowEffect::StopEffect() {
  target.Reset();
  ResetEmitterScale();
  if (engine::ParticleSystem* emitter = Emitter()) emitter->Stop();
  Invoke(&FollowEffect::Disable, kFadeSeconds);
}

void FollowEffect::Update() {
  if (engine::Transform* followed = target.Get()) transform().SetPosition(followed->position());
}

void FollowEffect::OnDisable() {
  CancelInvoke();
  target.Reset();
  // Repeated here because the object can be switched off without StopEffect.
  ResetEmitterScale();
}

void FollowEffect::Disable() { gameObject().SetActive(false); }

void FollowEffect::ResetEmitterScale() {
  if (engine::ParticleSystem* emitter = Emitter()) emitter->transform().SetLocalScale(engine::Vec3(1));
}

}  // namespace Korvel
