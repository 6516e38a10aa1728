#pragma once
// The expedition mode of the game scene: the expedition controller and the contract controller
// with their authored values (the contract types' hangar kinds and the points per caught
// obstacle), the ship's hangar in front of the ship, and the expedition's screens on a canvas of
// their own: the run HUD (timer, wave credits, the contract's line, the hangar indicator), the
// contract briefing, the end-of-run report with the contract's part, and the exit window. The
// mission HUD's firing area, weapons, health and pause screen serve both modes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace Korvel {

class ContractController;
class ExpeditionController;
class Ship;
class ShipHangarTrigger;
class UI_ContractHUD;
class UI_ContractInfo;
class UI_ContractReport;
class UI_Expedition;
class UI_Pause;
class UI_Player;
class UI_Warning;

struct ExpeditionHud {
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<UI_Expedition> expedition;
  engine::Ref<UI_ContractHUD> contract;
  engine::Ref<UI_ContractInfo> info;
  engine::Ref<UI_ContractReport> report;
  engine::Ref<engine::GameObject> hangarIndicator;
};

struct ExpeditionMode {
  engine::Ref<engine::GameObject> flow;  // the controllers' object
  engine::Ref<ExpeditionController> controller;
  engine::Ref<ContractController> contracts;
  engine::Ref<ShipHangarTrigger> hangar;
  engine::Ref<UI_Player> player;  // the mission HUD's weapons and health, shared
  ExpeditionHud hud;
};

ExpeditionHud BuildExpeditionHud(engine::Scene& scene);
// The controllers, the hangar and the screens, connected; `countdown`, `pause` and `player` are
// the mission HUD's, shared.
ExpeditionMode BuildExpeditionMode(engine::Scene& scene, engine::Camera& camera, Ship& ship, UI_Warning* countdown,
                                   UI_Pause* pause, UI_Player* player);

// The screens' requests lead the controller on; the contracts' screen calls reach the screens.
void ConnectExpeditionScreens(ExpeditionController& controller, ContractController& contracts, const ExpeditionHud& hud,
                              UI_Pause* pause);

// Kept on the controllers' object, for drivers from outside (the autopilot, tests).
class ExpeditionHudRefs : public engine::Component {
 public:
  ExpeditionHudRefs() { wantsFrameCalls_ = false; }
  ExpeditionMode mode;
};
const ExpeditionMode* ExpeditionModeOf(const ExpeditionController& controller);

}  // namespace Korvel
