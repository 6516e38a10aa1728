#include "scenes/HudAssembly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/UI_Tutorial.h"
#include "ui/ingame/UI_GameOver.h"
#include "ui/ingame/UI_Pause.h"
#include "ui/ingame/UI_Player.h"
#include "ui/ingame/UI_Victory.h"
#include "ui/toolkit/UI_PointerStatus.h"
#include "ui/toolkit/UI_Warning.h"

namespace Korvel {

namespace {
engine::GameObject& Stretched(engine::Scene& scene, const char* name, engine::GameObject& parent) {
  engine::GameObject& go = scene.CreateGameObject(name, &parent.transform());
  go.AddComponent<engine::ui::RectTransform>().Stretch();
  return go;
}
}  // namespace

MissionHud BuildMissionHud(engine::Scene& scene) {
  MissionHud hud;
  engine::GameObject& canvas = scene.CreateGameObject("HUD");
  canvas.AddComponent<engine::ui::RectTransform>();
  canvas.AddComponent<engine::ui::Canvas>();
  hud.canvas = &canvas;

  // The firing area: an invisible full-screen image that takes the touches, behind every other
  // control of the HUD.
  engine::GameObject& area = Stretched(scene, "FiringArea", canvas);
  area.AddComponent<engine::ui::Image>().SetColor(engine::Vec4(0, 0, 0, 0));
  hud.firingArea = &area.AddComponent<UI_PointerStatus>();

  engine::GameObject& player = Stretched(scene, "PlayerHUD", canvas);
  auto& uiPlayer = player.AddComponent<UI_Player>();
  uiPlayer.touchScreenPointer = hud.firingArea;
  hud.player = &uiPlayer;

  hud.countdown = &Stretched(scene, "Countdown", canvas).AddComponent<UI_Warning>();
  hud.victory = &Stretched(scene, "Victory", canvas).AddComponent<UI_Victory>();
  hud.gameOver = &Stretched(scene, "GameOver", canvas).AddComponent<UI_GameOver>();
  hud.pause = &Stretched(scene, "Pause", canvas).AddComponent<UI_Pause>();
  Stretched(scene, "Tutorial", canvas).AddComponent<UI_Tutorial>();
  return hud;
}

}  // namespace Korvel
