#pragma once
// The countdown banner before the first wave: after `delay` seconds of game time it opens and
// shows startTime, ..., 1, 0 one second apart; at 0 it closes, raises OnStopWarning, and hides
// its container a second later. The container is a child object (switching it off must not
// stop the countdown); its panel animator has triggers "Open" and "Close", the warning
// animator the boolean "Play".
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"
#include "engine/ui/Text.h"

namespace Korvel {

class UI_Warning : public engine::Component {
 public:
  UI_Warning() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::GameObject> warningContainer;
  engine::Ref<engine::ui::Text> timerText;
  engine::Ref<engine::Animator> panelAnim;
  engine::Ref<engine::Animator> warningAnim;

  engine::Event<> OnStopWarning;

  void StartWarning(int startTime, float delay);
  // The number shown now, and whether the banner is up.
  int Timer() const { return timer_; }
  bool Showing() const { return showing_; }

 private:
  engine::Process WarningProcess(int startTime, float delay);
  void ShowContainer(bool on);
  int timer_ = 0;
  bool showing_ = false;
};

}  // namespace Korvel
