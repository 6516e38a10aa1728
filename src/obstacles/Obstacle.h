#pragma once
// The common part of every obstacle: its pool name, body, hit points and contact damage. While
// enabled it is listed by the ObstacleManager and is switched off at the latest 25 s later.
#include "core/PoolNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Rigidbody;
}

namespace Korvel {

class Health;

class Obstacle : public engine::Component {
 public:
  // Authored.
  ObstacleName obstacleName = ObstacleName::Ast_S1;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<Health> health;
  float damageValue = 1;

  ObstacleName _ObstacleName() const { return obstacleName; }
  float _Health() const;
  float DamageValue() const { return damageValue; }
  float InitDamage() const { return initDamage_; }

  // Places the object, sets its body's velocity and spin (radians per second), switches it on.
  void Init(const engine::Vec3& position, const engine::Quat& rotation, const engine::Vec3& velocity,
            const engine::Vec3& angularVelocity);
  // The same without placing it (debris).
  void Init(const engine::Vec3& velocity, const engine::Vec3& angularVelocity);
  void AddDamage(float amount) { damageValue += amount; }

  void Awake() override { initDamage_ = damageValue; }
  void OnEnable() override;
  void OnDisable() override;

  static constexpr float kLifetime = 25.0f;

 protected:
  Obstacle() { wantsFrameCalls_ = false; }
  void AutoDisable();

 private:
  float initDamage_ = 0;
};

}  // namespace Korvel
