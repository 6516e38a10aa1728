/*
 * Sweeps a box along the aim, damages the nearest thing that counts and draws the line up to it.
 * StartFire and StopFire handle only animation and sound; the damage comes from Fire, which the
 * caller must run once per frame because it scales by the frame time.
 */
#include "mission/LaserBeam.h"

#include "combat/Health.h"
#include "core/GlobalMethod.h"
#include "core/TagReferences.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Time.h"
#include "obstacles/ComplexObstacle.h"
#include "obstacles/PooledEffects.h"
#include "obstacles/TransformTool.h"
#include "services/SoundManager.h"

namespace Korvel {

void LaserBeam::Awake() {
  // Every layer except the ignore-raycast one can stop the beam.
  layerMask = ~(1 << engine::LayerMask::kIgnoreRaycast);
  if (laserBeamContainer) laserBeamContainer->SetActive(true);
}

void LaserBeam::StartFire(float duration) {
  cooling = false;
  if (laserBeamAnim) laserBeamAnim->SetBool(kFireBool, true);
  SoundManager::PlaySoundWithDuration("laser_beam", laserAudio.Get(), duration, kSoundFade);
}

void LaserBeam::StopFire() {
  if (cooling) return;
  cooling = true;
  if (laserBeamAnim) laserBeamAnim->SetBool(kFireBool, false);
}

// `points` and `ids` grow in step, so the answer is an index into `hits` and not into the filtered
// list. If hit 0 is ignored, hit 1 lies 8 away and hit 2 lies 5 away, the ids are 1 and 2 and the
// result is 2.
int LaserBeam::NearestHit(const engine::Vec3& start, const std::vector<engine::RaycastHit>& hits,
                          const engine::Collider* ignored) {
  std::vector<engine::Vec3> points;
  std::vector<int> ids;
  for (size_t i = 0; i < hits.size(); ++i) {
    const engine::Collider* volume = hits[i].collider;
    if (!volume || volume == ignored || volume->gameObject().CompareTag(TagReferences::Effect())) continue;
    points.push_back(hits[i].point);
    ids.push_back(int(i));
  }
  if (points.empty()) return -1;
  return GlobalMethod::FindNearestPositionAndGetID(start, points, ids);
}

void LaserBeam::Fire(const engine::Vec3& direction) {
  if (!startPoint) return;
  const float dt = engine::GameTime().deltaTime;
  const engine::Vec3 dir = engine::math::Normalized(direction);
  const engine::Vec3 start = startPoint->position();
  engine::Vec3 end = start + dir * maxDistance;

  const auto hits =
      engine::Physics::BoxCastAll(start, engine::Vec3(radius), dir, startPoint->rotation(), maxDistance, layerMask);
  const int nearest = NearestHit(start, hits, volumeToIgnore.Get());
  if (nearest >= 0) {
    const engine::RaycastHit& hit = hits[size_t(nearest)];
    // The wide box may touch something beside the axis, so only the distance is used and the line
    // stays straight. A contact 3 ahead and 1 aside ends the beam about 3.16 along the aim.
    end = start + dir * engine::math::Distance(start, hit.point);
    engine::GameObject& target = hit.collider->gameObject();
    if (Health* health = target.GetComponent<Health>()) {
      if (health->maxHealth <= 1) {
        health->TakeDamage(health->maxHealth);
        ImpactEffect(end);
      } else {
        // At 10 damage per second, a frame of 0.02 s takes 0.2.
        health->TakeDamage(damagePerSecond * dt);
        // The timer also runs while nothing is hit, so contact after a pause of 0.1 s or more
        // shows an effect at once; steady contact is limited to one per interval.
        if (fxTimer >= kImpactInterval) {
          fxTimer = 0;
          ImpactEffect(end);
        }
      }
      if (auto* complex = target.GetComponent<ComplexObstacle>()) complex->Impact(end);
    }
  }
  if (line) {
    line->SetPosition(0, start);
    line->SetPosition(1, end);
  }
  fxTimer += dt;
}

void LaserBeam::ImpactEffect(const engine::Vec3& at) const {
  if (engine::GameObject* impact = PooledEffects::Take(VFXName::LaserImpact, at, engine::math::kIdentity))
    TransformTool::SetTransformScale(impact->transform(), hitFXScale, true);
}

}  // namespace Korvel
