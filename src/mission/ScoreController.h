#pragma once
// The mission's running score, the score at the last checkpoint and the star rating against the
// mission's reference score.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Korvel {

class ScoreController : public engine::Component {
 public:
  ScoreController() { wantsFrameCalls_ = false; }
  static ScoreController* instance() { return instance_.Get(); }

  int levelScore = 0;
  float firstStarPercentage = 1;
  float secondStarPercentage = 1;

  engine::Event<> ScoreChangeEvent;
  engine::Event<int> ScoreIncreaseEvent;

  int Score() const { return score_; }
  int LastScore() const { return lastScore_; }

  // Starts from the saved score; takes the thresholds of the current mission.
  void Init(int score);
  void AddScore(int value);
  // 0 to 3.
  int GetStarsScore() const;

  void Awake() override;

 private:
  static engine::Ref<ScoreController> instance_;
  static const bool reset_;
  int score_ = 0;
  int lastScore_ = 0;
};

}  // namespace Korvel
