#pragma once
// The mission's interface: the firing area that covers the screen, the player's HUD, the
// countdown and the end and pause screens.
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Korvel {

class UI_GameOver;
class UI_Pause;
class UI_Player;
class UI_PointerStatus;
class UI_Victory;
class UI_Warning;

struct MissionHud {
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<UI_Player> player;
  engine::Ref<UI_PointerStatus> firingArea;
  engine::Ref<UI_Warning> countdown;
  engine::Ref<UI_Victory> victory;
  engine::Ref<UI_GameOver> gameOver;
  engine::Ref<UI_Pause> pause;
};

MissionHud BuildMissionHud(engine::Scene& scene);

}  // namespace Korvel
