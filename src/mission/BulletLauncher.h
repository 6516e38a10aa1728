#pragma once
// Fires pooled bullets no faster than one per `bulletRate` seconds and hands each its speed,
// damage and shooter.
#include "core/PoolNames.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/process/Process.h"

namespace Korvel {

class BulletLauncher : public engine::Component {
 public:
  BulletLauncher() { wantsFrameCalls_ = false; }

  // Authored.
  ProjectileName projectileName = ProjectileName::Laser;
  engine::Ref<engine::Transform> origin;
  float bulletSpeed = 100;
  float bulletRate = 1;  // seconds between shots
  float bulletDamage = 1;

  float bulletTimer = 0;

  engine::Event<> OnLaunch;
  engine::Event<engine::GameObject*> OnLaunchBullet;

  // `rate` in shots per second.
  void Init(float speed, float rate, float damage);
  // `rate` as an interval in seconds.
  void UpdateProperties(float speed, float rate, float damage);
  bool isReady() const { return bulletRate <= bulletTimer; }
  void ResetBulletTimer() { bulletTimer = 0; }
  void Fire(const engine::Vec3& position, const engine::Quat& rotation);
  // A held missile: a bullet placed and switched on but waiting (no movement, no contacts)...
  engine::GameObject* BulletInstance(const engine::Vec3& position, const engine::Quat& rotation);
  // ... and sent off along `direction` once the interval has passed. False while it has not.
  bool EnableBullet(engine::GameObject& bullet, const engine::Vec3& direction);

  void Start() override;

 private:
  engine::GameObject* TakeBullet(const engine::Vec3& position, const engine::Quat& rotation);
  engine::Process TimerProcess();
};

}  // namespace Korvel
