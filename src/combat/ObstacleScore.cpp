/*
 * Turns an obstacle's kill or forced removal into one OnScore event; whichever comes first sets
 * the flag that blocks the other until the next enable.
 */
#include "combat/ObstacleScore.h"

#include "combat/Health.h"
#include "engine/core/Engine.h"

namespace Korvel {

engine::Event<int> ObstacleScore::OnScore;
const bool ObstacleScore::reset_ = engine::Engine::RegisterClassReset([] { OnScore.Clear(); });

void ObstacleScore::Start() {
  if (OnScore.Count() == 0 || !health) {
    SetEnabled(false);
    return;
  }
  health->KilledEvent.Subscribe(this, [this] { Add(score); });
  health->ForceDisableEvent.Subscribe(this, [this] { Add(forceDisableScore); });
}

void ObstacleScore::Add(int points) {
  if (scoreAdded_) return;
  // Without a listener the flag stays clear, so no points count as reported.
  if (OnScore.Count() == 0) return;
  OnScore.Invoke(points);
  scoreAdded_ = true;
}

}  // namespace Korvel
