#include "ui/ingame/UI_GameScore.h"

#include "mission/GameController.h"
#include "ui/ingame/UI_Checkpoint.h"
#include "ui/ingame/UI_GameOver.h"
#include "ui/ingame/UI_Victory.h"

namespace Korvel {

namespace {

// The end screens open through their Display; a screen that cannot open yet shows nothing.
template <class Screen>
void Open(Screen* screen) {
  if constexpr (requires { screen->Display(); }) {
    if (screen) screen->Display();
  }
}

}  // namespace

void UI_GameScore::Start() {
  if (GameController* game = GameController::instance()) {
    game->CheckpointReachedEvent.Subscribe(this, [this] {
      if (uiCheckpoint) uiCheckpoint->Display();
    });
    game->LevelCompletedEvent.Subscribe(this, [this] { Open(uiVictory.Get()); });
    game->GameOverEvent.Subscribe(this, [this] { Open(uiGameOver.Get()); });
  }
  if (canvas) canvas->SetActive(true);
}

}  // namespace Korvel
