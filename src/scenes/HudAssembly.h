#pragma once
// The mission's interface, in the game's shared look. The HUD canvas holds, back to front: the
// firing area that covers the screen below its top strip, the red damage flash, and inside the screen's safe area
// the score and gain (top left), the checkpoint counter (top centre), the health bars (bottom
// centre, shown only while the ship is harmed), the missile button (bottom left), the laser
// beam button (bottom right), the countdown banner and the checkpoint panel. A second canvas
// above it holds the end and pause screens, opened by the router.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/style/Style.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Korvel {

// The strip along the top of the mission's screen (canvas units) that holds the pause button and
// takes no aim.
inline constexpr float kHudTopStrip = style::kMargin * 1.5f + style::kTouchSize;

class GameController;
class PlayerController;
class UI_Checkpoint;
class UI_GameOver;
class UI_GameScore;
class UI_Mission;
class UI_Pause;
class UI_Player;
class UI_PointerStatus;
class UI_Victory;
class UI_Warning;

struct MissionHud {
  engine::Ref<engine::GameObject> canvas;     // the HUD's canvas
  engine::Ref<engine::GameObject> endCanvas;  // the end and pause screens' canvas
  engine::Ref<UI_Player> player;
  engine::Ref<UI_PointerStatus> firingArea;
  engine::Ref<UI_Mission> mission;
  engine::Ref<UI_Checkpoint> checkpoint;
  engine::Ref<UI_GameScore> router;
  engine::Ref<UI_Warning> countdown;
  engine::Ref<UI_Victory> victory;
  engine::Ref<UI_GameOver> gameOver;
  engine::Ref<UI_Pause> pause;
};

MissionHud BuildMissionHud(engine::Scene& scene);

// The mission below never names its interface; these connect the two. The player's HUD draws
// from the player controller and its weapon buttons reach it; the end screens' buttons lead the
// mission controller on and it switches the pause button off.
void ConnectPlayerHud(PlayerController& player, UI_Player& hud);
void ConnectMissionScreens(GameController& game, const MissionHud& hud);

// Kept on the mission controller's object, so that whoever drives a running mission from outside
// (the autopilot, the mission command, tests) finds its interface.
class MissionHudRefs : public engine::Component {
 public:
  MissionHudRefs() { wantsFrameCalls_ = false; }
  MissionHud hud;
};
// The interface of the mission the controller runs, or null when it has none.
const MissionHud* MissionHudOf(const GameController& game);

}  // namespace Korvel
