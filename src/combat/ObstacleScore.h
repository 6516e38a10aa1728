#pragma once
// Reports an obstacle's points once per life: `score` when it is killed, `forceDisableScore`
// when it leaves the play area or times out. Off in scenes without a score keeper.
//
// The points go out through the class-wide OnScore, to which the mission's score keeper listens:
// obstacles sit below the mission and never name it. A scene where nobody listens has no score
// keeper.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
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

  // Points of one obstacle's life, raised once per life.
  static engine::Event<int> OnScore;

  bool ScoreAdded() const { return scoreAdded_; }

  void Start() override;
  void OnEnable() override { scoreAdded_ = false; }

 private:
  void Add(int points);
  static const bool reset_;
  bool scoreAdded_ = false;
};

}  // namespace Korvel
