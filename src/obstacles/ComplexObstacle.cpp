/*
 * Replaces a killed obstacle with pooled debris that inherits part of its motion. Other code
 * records the last hit position before the kill, and Destruction reads it to choose each piece's
 * direction.
 */
#include "obstacles/ComplexObstacle.h"

#include "combat/Health.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "obstacles/DebrisOwner.h"
#include "obstacles/PooledEffects.h"

namespace Korvel {

void ComplexObstacle::OnEnable() {
  Obstacle::OnEnable();
  // Until a hit is recorded, the pieces fly from where the obstacle was enabled; this also
  // discards a hit from an earlier use.
  lastHitPos = transform().position();
}

void ComplexObstacle::Start() {
  if (health) health->KilledEvent.Subscribe(this, [this] { Destruction(); });
}

void ComplexObstacle::Destruction() {
  const engine::Quat turn = engine::math::Euler(0.0f, float(engine::Rand().Range(-180, 180)), 0.0f);
  engine::GameObject* set = PooledEffects::Take(debrisName, transform().position(), turn);
  if (!set) return;
  DebrisOwner* owner = set->GetComponent<DebrisOwner>();
  if (!owner) return;
  const float s = rb ? engine::math::Length(rb->velocity) : 0.0f;
  const float m = rb ? rb->mass : 1.0f;
  // Heavier bodies pass on less of their speed: mass 30 gives w = 3, so at speed 30 the pieces get
  // 15 + 30 / 3 = 25.
  const float w = m > 1 ? m / 15.0f + 1.0f : 1.0f;
  // The added 0.5 makes debris of a body without spin turn too, at 1 on each axis.
  const engine::Vec3 spin = ((rb ? rb->angularVelocity : engine::Vec3(0)) + engine::Vec3(0.5f)) * 2.0f;
  for (const auto& piece : owner->_Debris()) {
    engine::GameObject* obj = piece.Get();
    if (!obj) continue;
    Obstacle* pieceObstacle = obj->GetComponent<Obstacle>();
    if (!pieceObstacle) continue;
    engine::Vec3 away = obj->transform().position() - lastHitPos;
    const float length = engine::math::Length(away);
    away = length > engine::math::kEpsilon ? away / length : engine::Vec3(0);
    pieceObstacle->Init(engine::Vec3(away.x, 0, away.z) * (minDebrisVelocity + s / w), spin);
  }
}

}  // namespace Korvel
