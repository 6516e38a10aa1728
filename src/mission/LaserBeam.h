#pragma once
// The cannon's beam: for as long as the cannon runs its beam sequence, a wide box is swept from
// the muzzle along the aim every frame; the nearest thing it touches takes damage (small things
// die at once) and the visible line ends there. Effects and the ship's own volume do not stop it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class LineRenderer;
}  // namespace engine

namespace Korvel {

class LaserBeam : public engine::Component {
 public:
  LaserBeam() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::GameObject> laserBeamContainer;
  engine::Ref<engine::Transform> startPoint;
  engine::Ref<engine::LineRenderer> line;  // point 0 = start, point 1 = end
  engine::Ref<engine::Collider> volumeToIgnore;
  engine::Ref<engine::Animator> laserBeamAnim;  // boolean "Fire"
  engine::Ref<engine::AudioSource> laserAudio;
  float maxDistance = 100;
  float radius = 1;  // half the width of the swept box
  float damagePerSecond = 10;
  float hitFXScale = 3;

  int32_t layerMask = 0;
  float fxTimer = 0;
  bool cooling = false;

  static constexpr const char* kFireBool = "Fire";
  static constexpr float kSoundFade = 0.25f;
  static constexpr float kImpactInterval = 0.1f;

  void StartFire(float duration);
  // Once per frame while the beam runs.
  void Fire(const engine::Vec3& direction);
  // Lets the beam's visual fade; further calls do nothing until the next StartFire.
  void StopFire();

  // Of the hits that count (not effects, not the ignored volume), the index of the one whose
  // point is nearest to `start`, the first of equally near ones; -1 when none counts.
  static int NearestHit(const engine::Vec3& start, const std::vector<engine::RaycastHit>& hits,
                        const engine::Collider* ignored);

  void Awake() override;

 private:
  void ImpactEffect(const engine::Vec3& at) const;
};

}  // namespace Korvel
