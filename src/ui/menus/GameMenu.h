#pragma once
// The menu scene's launcher: on the scene's first frame it empties the kept mission progress,
// runs the unlock pass, sets up the map and plays the menu music; a play on the map then starts
// the mission, or the expedition panel's contract (one launch per visit of the menu, however many touches): the game
// mode recorded, the screen faded out, the music stopped and the game scene loaded a second later.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "flow/GameMode.h"
#include "ui/menus/UI_ExpeditionMenu.h"
#include "ui/menus/UI_MapMenu.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

class GameMenu : public engine::Component {
 public:
  GameMenu() { wantsFrameCalls_ = false; }

  // Raised when a run is launched from the menu.
  static inline engine::Event<> OnLaunchGame;

  // Authored.
  engine::Ref<UI_Touch> optionButton;          // opens the settings screen
  engine::Ref<UI_Touch> newsButton;            // the news screen's own button (it opens itself)
  engine::Ref<engine::GameObject> gpgsButton;  // the game-services button, hidden
  engine::Ref<UI_MapMenu> uiMapMenu;
  engine::Ref<UI_ExpeditionMenu> uiExpeditionMenu;

  bool launchingGame() const { return launchingGame_; }

  void Start() override;

 private:
  void LaunchGame(GameMode gameMode);

  bool launchingGame_ = false;
  static const bool reset_;
};

}  // namespace Korvel
