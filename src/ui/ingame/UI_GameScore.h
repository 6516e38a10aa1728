#pragma once
// The mission's screen router: opens the checkpoint panel, the victory screen or the game-over
// screen when the mission's game controller says so, and shows the end screens' canvas.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Korvel {

class UI_Checkpoint;
class UI_GameOver;
class UI_Victory;

class UI_GameScore : public engine::Component {
 public:
  UI_GameScore() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<UI_Checkpoint> uiCheckpoint;
  engine::Ref<UI_GameOver> uiGameOver;
  engine::Ref<UI_Victory> uiVictory;

  void Start() override;
};

}  // namespace Korvel
