#pragma once
// The mission's score line: the running score, the last gain ("+ 25") and the checkpoint
// counter ("2 / 5"). It follows the score keeper and the wave controller.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"
#include "engine/ui/Text.h"

namespace Korvel {

class ScoreController;
class WaveController;

class UI_Mission : public engine::Component {
 public:
  UI_Mission() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::ui::Text> scoreText;
  engine::Ref<engine::ui::Text> checkpointText;
  engine::Ref<engine::ui::Text> scoreAnimText;
  engine::Ref<engine::Animator> scoreAnim;
  std::string scoreTrigger = "Score";

  void ShowScore();
  void ShowGain(int value);
  void ShowCheckpoint();

  void Start() override;

 private:
  engine::Process FirstCounterProcess();
  engine::Ref<ScoreController> score_;
  engine::Ref<WaveController> waves_;
};

// "2 / 5": the checkpoints reached over the mission's count.
std::string CheckpointCounter(const WaveController& waves);

}  // namespace Korvel
