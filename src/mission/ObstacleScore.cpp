/*
 * Subscribes to both ending events of an obstacle's health; the first one to add its points sets a
 * flag that blocks the other until the component is enabled again.
 */
#include "mission/ObstacleScore.h"

#include "mission/Health.h"
#include "mission/ScoreController.h"

namespace Korvel {

void ObstacleScore::Start() {
  if (!ScoreController::instance() || !health) {
    SetEnabled(false);
    return;
  }
  health->KilledEvent.Subscribe(this, [this] { Add(score); });
  health->ForceDisableEvent.Subscribe(this, [this] { Add(forceDisableScore); });
}

void ObstacleScore::Add(int points) {
  if (scoreAdded_) return;
  ScoreController* keeper = ScoreController::instance();
  if (!keeper) return;
  keeper->AddScore(points);
  scoreAdded_ = true;
}

}  // namespace Korvel
