#pragma once
// A bullet's contacts and lifetime. It ignores boundaries and effects, hands obstacles to
// EntityCollision, ends when it meets another bullet, and only hits its own ship (origin) once it
// has left it or 0.05 s after launch.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Korvel {

class Health;

class BulletCollision : public engine::Component {
 public:
  BulletCollision() { wantsFrameCalls_ = false; }

  // Authored.
  float damageValue = 1;
  float disableDelay = 5;
  std::string explosionClipName = "laser_impact";

  engine::Ref<engine::Transform> origin;
  bool canHitOrigin = false;

  void Init(engine::Transform* shooter, float damage) {
    origin = shooter;
    damageValue = damage;
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  virtual void EntityCollision(engine::Collider& other);
  // Ends the bullet: its impact sound, then off (back to its pool).
  virtual void DisableBullet();
  virtual void SelfTakeDamage(Health& health) {}

  static constexpr float kOriginGrace = 0.05f;

 private:
  bool IsOrigin(const engine::Collider& other) const;
  void AllowHitOrigin() { canHitOrigin = true; }
};

}  // namespace Korvel
