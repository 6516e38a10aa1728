/*
 * Settles an asteroid's contacts from its own side only: in a meeting of two asteroids each one
 * decides whether it dies itself. The hit points recorded just before a kill are shown to the
 * other side for the rest of that physics step, so the order of the two calls does not matter.
 */
#include "obstacles/AsteroidCollision.h"

#include "combat/Health.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "obstacles/Asteroid.h"
#include "obstacles/EnergyParticleCollision.h"
#include "obstacles/Obstacle.h"

namespace Korvel {

engine::Event<> AsteroidCollision::AsteroidKilledByOtherAsteroidEvent;
const bool AsteroidCollision::reset_ =
    engine::Engine::RegisterClassReset([] { AsteroidKilledByOtherAsteroidEvent.Clear(); });

float AsteroidCollision::ContactHealth() const {
  if (killStepTime_ == engine::GameTime().fixedTime) return healthBeforeKill_;
  return _Health();
}

void AsteroidCollision::PlayerCollision(engine::Collider& other) {
  if (Health* ship = PlayerHealth(other)) ship->TakeDamage(obstacle ? obstacle->DamageValue() : 0.0f);
  if (health) health->Death();
}

void AsteroidCollision::EntityCollision(engine::Collider& other) {
  engine::GameObject& obj = other.gameObject();
  if (auto* otherAsteroid = obj.GetComponent<AsteroidCollision>()) {
    // Both sides of a contact run this test; each compares the hit points held when it began,
    // so two equal asteroids both break.
    if (health && otherAsteroid->ContactHealth() >= _Health()) {
      // Both values are stored before Kill changes the hit points. With 3 against 3, the second
      // side still reads 3 here and breaks too; with 5 against 3, only the 3 breaks.
      healthBeforeKill_ = _Health();
      killStepTime_ = engine::GameTime().fixedTime;
      health->Kill();
      AsteroidKilledByOtherAsteroidEvent.Invoke();
    }
  }
  // Burning is tested before Burn sets it, so burnDamage is added once, however many particles
  // touch the rock.
  if (obj.GetComponent<EnergyParticleCollision>() && asteroid && !asteroid->Burning()) {
    asteroid->Burn();
    if (obstacle) obstacle->AddDamage(burnDamage);
  }
}

}  // namespace Korvel
