#pragma once
// The panel that sums up a reached checkpoint: the checkpoint counter with its progress gauge,
// the score against the waves played so far, and the checkpoint's credits. It opens from the
// router, animates its gauges and counters over its first 1.5 s and closes checkpointDuration
// seconds after it opened (the panel object stays active; its animator closes it).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/UI_ImageAnim.h"
#include "ui/toolkit/UI_LineLightAnim.h"
#include "ui/toolkit/UI_MaskAnim.h"

namespace Korvel {

class WaveController;

class UI_Checkpoint : public engine::Component {
 public:
  UI_Checkpoint() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Animator> panelAnim;
  engine::Ref<engine::ui::Text> checkpointText;
  engine::Ref<engine::ui::Text> creditText;
  engine::Ref<engine::ui::Text> scoreText;
  engine::Ref<engine::ui::Slider> progressSlider;
  engine::Ref<engine::ui::Slider> scoreSlider;
  engine::Ref<UI_LineLightAnim> lineAnim;
  engine::Ref<UI_MaskAnim> maskAnimCredit;
  engine::Ref<UI_MaskAnim> maskAnimProgress;
  engine::Ref<UI_MaskAnim> maskAnimScore;
  engine::Ref<UI_ImageAnim> lightAnimProgress;
  engine::Ref<UI_ImageAnim> lightAnimCredit;
  engine::Ref<UI_ImageAnim> lightAnimScore;

  engine::Ref<WaveController> waveController;
  int lastScore = 0;  // the score at the previous checkpoint

  void Display();

  // The score the waves played so far were worth: the current level's waves before the
  // current one (0 at the first wave or without a level).
  static int WavesScore(int currentWave);

  void Start() override;

 private:
  engine::Process DisplayProcess(float duration);
};

}  // namespace Korvel
