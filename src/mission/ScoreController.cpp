#include "mission/ScoreController.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "combat/ObstacleScore.h"
#include "core/Singleton.h"
#include "engine/core/Engine.h"
#include "mission/GameController.h"
#include "mission/LevelManager.h"
#include "mission/WaveController.h"

namespace Korvel {

engine::Ref<ScoreController> ScoreController::instance_;
const bool ScoreController::reset_ = engine::Engine::RegisterClassReset([] { instance_.Reset(); });

void ScoreController::Awake() {
  // The obstacles' points; tied to this keeper, so a scene without one has no listener.
  if (ClaimSingleInstance(instance_, *this))
    ObstacleScore::OnScore.Subscribe(this, [this](int points) { AddScore(points); });
}

void ScoreController::Init(int score) {
  score_ = score;
  if (const auto& level = LevelManager::currentLevel) {
    levelScore = level->levelScore;
    firstStarPercentage = level->firstStarPercentage;
    secondStarPercentage = level->secondStarPercentage;
  }
  ScoreChangeEvent.Invoke();
  GameController* game = GameController::instance();
  if (game && game->_WaveController())
    game->_WaveController()->CheckpointReachedEvent.Subscribe(this, [this] { lastScore_ = score_; });
}

void ScoreController::AddScore(int value) {
  // Summed wide and held at the int range: a run that earns more than a score can hold (the
  // content check keeps authored missions far below it) keeps the largest score instead of
  // wrapping round to a negative one.
  score_ = int(std::clamp<int64_t>(int64_t(score_) + value, INT_MIN, INT_MAX));
  ScoreChangeEvent.Invoke();
  ScoreIncreaseEvent.Invoke(value);
}

int ScoreController::GetStarsScore() const {
  // In single precision on purpose: 0.8f × 1000 is 800 there, so a score of 800 earns the second
  // star (in double it would be 800.0000119 and miss it).
  const float score = float(score_);
  if (score >= float(levelScore)) return 3;
  if (score >= secondStarPercentage * float(levelScore)) return 2;
  if (score >= firstStarPercentage * float(levelScore)) return 1;
  return 0;
}

}  // namespace Korvel
