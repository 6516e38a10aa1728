#pragma once
// The access gate of a gated build: the launch waits behind a password typed on the on-screen
// keyboard. A touch of the launch button opens the keyboard; each finished entry counts as an
// attempt. The right password fades to black and, 1 s of game time later, launches the game; a
// wrong one closes the keyboard, and the third wrong one quits the application. An entry given up
// (cancelled, or the keyboard lost its focus) counts for nothing.
//
// The password is never held in the clear: it is checked against the salted hash of the gate's
// settings, in constant time, and nothing typed is logged or kept.
#include <memory>

#include "core/AccessGateSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/process/Process.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

class AlphaLauncher : public engine::Component {
 public:
  static constexpr int kAttempts = 3;

  // Authored.
  engine::Ref<UI_Touch> launchButton;
  engine::Ref<engine::GameObject> fullScreenToggle;  // hidden on the first frame
  std::shared_ptr<const AccessGateSettings> password;
  engine::Ref<engine::ui::Text> codeText;     // one mark per character typed (optional)
  engine::Ref<engine::ui::Text> messageText;  // what the gate asks or answers (optional)

  std::shared_ptr<engine::TouchScreenKeyboard> keyboard;  // the open keyboard, or none
  int testCount = 0;
  bool launchingGame = false;

  void Start() override;
  void Update() override;

 private:
  void OpenKeyboard();
  void Check(const std::string& typed);
  void StartLaunch();
  engine::Process LaunchProcess();
  void Say(const std::string& text);
};

}  // namespace Korvel
