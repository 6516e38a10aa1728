/*
 * Ties three events of the game controller to the Display call of one screen each, skipping a
 * screen that is not assigned. Without a game controller nothing is subscribed, yet the canvas
 * still shows.
 */
#include "ui/ingame/UI_GameScore.h"

#include "mission/GameController.h"
#include "ui/ingame/UI_Checkpoint.h"
#include "ui/ingame/UI_GameOver.h"
#include "ui/ingame/UI_Victory.h"

namespace Korvel {

void UI_GameScore::Start() {
  if (GameController* game = GameController::instance()) {
    game->CheckpointReachedEvent.Subscribe(this, [this] {
      if (uiCheckpoint) uiCheckpoint->Display();
    });
    game->LevelCompletedEvent.Subscribe(this, [this] {
      if (uiVictory) uiVictory->Display();
    });
    game->GameOverEvent.Subscribe(this, [this] {
      if (uiGameOver) uiGameOver->Display();
    });
  }
  if (canvas) canvas->SetActive(true);
}

}  // namespace Korvel
