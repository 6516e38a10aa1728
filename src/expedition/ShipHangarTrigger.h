#pragma once
// The ship's hangar: a trigger volume in front of the ship that catches the obstacle kinds a
// collect contract asks for. A caught obstacle loses its volumes (it can no longer hit or be
// hit), drops to the hangar's height, is counted 0.5 s later (OnObstacleEnter) and goes back to
// its pool 5 s after that, without dying. Only an obstacle wholly inside the hangar's width
// (centred on x = 0) is caught, and only while the hangar is open.
#include <vector>

#include "core/PoolNames.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"

namespace engine {
class Animator;
class BoxCollider;
class Collider;
class Transform;
}  // namespace engine

namespace Korvel {

class Obstacle;

class ShipHangarTrigger : public engine::Component {
 public:
  ShipHangarTrigger() { wantsFrameCalls_ = false; }

  static constexpr float kCountDelay = 0.5f;
  static constexpr float kReleaseDelay = 5;
  static constexpr float kIndicatorSeconds = 5;

  // Authored.
  engine::Ref<engine::Transform> hangarHeightPosition;
  engine::Ref<engine::BoxCollider> hangarCollider;
  engine::Ref<engine::Animator> uiHangarAnim;  // the on-screen indicator: triggers "Stop", "Close"

  bool active = false;
  float border = 0;  // half the hangar's width
  std::vector<ObstacleName> obstaclesAuthorized;
  engine::Event<ObstacleName> OnObstacleEnter;

  // Opens the hangar for these kinds.
  void Init(const std::vector<ObstacleName>& obstaclesToEnter);
  void CloseHangar();
  // Caught and not yet released.
  int Holding() const { return holding_; }

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Process IndicatorProcess();
  engine::Process CatchProcess(engine::Ref<Obstacle> obstacle, ObstacleName kind);
  static void EnableVolumes(engine::GameObject& object, bool enable);
  int holding_ = 0;
};

}  // namespace Korvel
