#pragma once
// Reports an obstacle's points once per life: `score` when it is killed, `forceDisableScore`
// when it leaves the play area or times out. Off in scenes without a score keeper.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Korvel {

class Health;

class ObstacleScore : public engine::Component {
 public:
  ObstacleScore() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<Health> health;
  int score = 0;
  int forceDisableScore = 0;

  bool ScoreAdded() const { return scoreAdded_; }

  void Start() override;
  void OnEnable() override { scoreAdded_ = false; }

 private:
  void Add(int points);
  bool scoreAdded_ = false;
};

}  // namespace Korvel
