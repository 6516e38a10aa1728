#include "ui/ingame/UI_GameOver.h"

#include "mission/LevelProgress.h"

namespace Korvel {

void UI_GameOver::Continue() {
  PlayerContinue = true;
  if (LevelProgress* progress = LevelProgress::instance()) progress->SaveCurrentProgress();
  ContinueEvent.Invoke();
}

void UI_GameOver::Restart() {
  PlayerContinue = false;
  if (LevelProgress* progress = LevelProgress::instance()) progress->ResetProgress();
  RestartEvent.Invoke();
}

}  // namespace Korvel
