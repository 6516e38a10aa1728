/*
 * Works as a small state machine polled in Update: the launch button opens a keyboard, Update
 * shows the entry as marks and acts on the keyboard's final status, and Check starts the launch or
 * uses up an attempt. The keyboard pointer is itself the state, set while an entry is open and
 * empty otherwise. Once launchingGame is set, no keyboard opens again.
 */
#include "flow/AlphaLauncher.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "flow/Launcher.h"
#include "ui/toolkit/UI_ScreenFader.h"

namespace Korvel {

using Status = engine::TouchScreenKeyboard::Status;

void AlphaLauncher::Start() {
  if (launchButton) launchButton->TouchEvent.Subscribe(this, [this] { OpenKeyboard(); });
  if (fullScreenToggle) fullScreenToggle->SetActive(false);
  Say("TOUCH TO ENTER THE ACCESS CODE");
}

void AlphaLauncher::OpenKeyboard() {
  if (keyboard || launchingGame) return;
  keyboard = engine::TouchScreenKeyboard::Open("", engine::TouchScreenKeyboard::Type::Default, /*secure=*/true);
  Say("TYPE THE ACCESS CODE, THEN RETURN");
}

void AlphaLauncher::Update() {
  if (!keyboard) return;
  if (codeText) codeText->SetText(std::string(keyboard->text().size(), '*'));
  switch (keyboard->status()) {
    // Returns instead of breaking, so the marks stay on screen; the finished and given-up cases
    // run on to the line that clears them.
    case Status::Visible: return;
    case Status::Done: {
      // Taken out of the keyboard before it is checked, so no copy outlives this frame.
      std::string typed = keyboard->text();
      keyboard->SetText({});
      keyboard.reset();
      Check(typed);
      typed.assign(typed.size(), '\0');
      break;
    }
    case Status::Canceled:
    case Status::LostFocus:
      keyboard.reset();
      Say("TOUCH TO ENTER THE ACCESS CODE");
      break;
  }
  if (codeText) codeText->SetText({});
}

void AlphaLauncher::Check(const std::string& typed) {
  ++testCount;
  if (password && password->Matches(typed)) {
    engine::log::Info("ACCESS GATE: ACCESS GRANTED");
    StartLaunch();
    return;
  }
  if (!password) engine::log::Error("ACCESS GATE: NO PASSWORD SETTINGS; NO CODE CAN OPEN THE GATE");
  engine::log::Warning("ACCESS GATE: WRONG ACCESS CODE (attempt ", testCount, " of ", kAttempts, ")");
  if (testCount >= kAttempts) {
    engine::log::Warning("ACCESS GATE: TOO MANY WRONG ACCESS CODES, QUITTING");
    Say("ACCESS REFUSED");
    engine::Application::Quit();
    return;
  }
  // Never 0 here, since the third wrong entry has already returned: the first leaves 3 - 1 = 2,
  // the second 1, which takes the singular text.
  const int left = kAttempts - testCount;
  Say("WRONG ACCESS CODE: " + std::to_string(left) + (left == 1 ? " ATTEMPT LEFT" : " ATTEMPTS LEFT"));
}

void AlphaLauncher::StartLaunch() {
  if (launchingGame) return;
  launchingGame = true;
  Say("ACCESS GRANTED");
  StartProcess(LaunchProcess());
}

engine::Process AlphaLauncher::LaunchProcess() {
  UI_ScreenFader::FadeOut(1);
  // Matches the fade's length, so the game launches when the fade is over; change the two
  // together.
  co_await engine::Wait(1);
  if (Launcher* launcher = Launcher::Instance()) launcher->LaunchGame();
}

void AlphaLauncher::Say(const std::string& text) {
  if (messageText) messageText->SetText(text);
}

}  // namespace Korvel
