/*
 * Forwards the game's layer and query calls to the current engine's PhysicsSystem, keeping no
 * state of its own. The system is looked up on each call and added to the engine if it has none
 * yet. Rays go through the box cast with a box of zero size, and the single-hit forms run the full
 * cast and take the first result.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsSystem::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // An out-of-range layer number gives false, the same answer as for a pair that meets.
  return PhysicsSystem::Get().GetIgnoreLayerCollision(layer1, layer2);
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                                            const Quat& orientation, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
  return PhysicsSystem::Get().BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers);
}

bool Physics::BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
                      const Quat& orientation, float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
  auto hits = BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers);
  // Hits come sorted by distance, ties by registration order, so the front one is nearest; on a
  // miss the caller's hit keeps its old value.
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            int32_t layerMask, QueryTriggerInteraction triggers) {
  return BoxCastAll(origin, Vec3(0), direction, math::kIdentity, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
  return BoxCast(origin, Vec3(0), direction, hit, math::kIdentity, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, int32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  return PhysicsSystem::Get().OverlapSphere(center, radius, layerMask, triggers);
}

}  // namespace engine
