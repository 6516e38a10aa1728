#include "scenes/GameScene.h"

#include <algorithm>

#include "combat/ScreenShake.h"
#include "core/EntityManager.h"
#include "core/GamePool.h"
#include "core/SceneReferences.h"
#include "core/TagReferences.h"
#include "core/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "expedition/ShipHangarTrigger.h"
#include "flow/CinematicController.h"
#include "flow/GameModeController.h"
#include "mission/GameController.h"
#include "mission/PlayerController.h"
#include "mission/ProjectileBoundary.h"
#include "mission/ScoreController.h"
#include "mission/Ship.h"
#include "mission/ShipHealth.h"
#include "mission/WaveController.h"
#include "obstacles/Boundary.h"
#include "obstacles/Obstacle.h"
#include "obstacles/ObstacleManager.h"
#include "obstacles/ObstacleTemplates.h"
#include "scenes/Cinematics.h"
#include "scenes/EndScreens.h"
#include "scenes/ExpeditionAssembly.h"
#include "scenes/HudAssembly.h"
#include "scenes/MenuScene.h"
#include "scenes/MissionEndEffects.h"
#include "scenes/PlayArea.h"
#include "scenes/ProjectileTemplates.h"
#include "scenes/SettingsScreen.h"
#include "scenes/ShipAssembly.h"
#include "ui/ingame/UI_Checkpoint.h"
#include "ui/ingame/UI_Mission.h"
#include "ui/ingame/UI_Pause.h"
#include "ui/ingame/UI_Player.h"
#include "ui/ingame/UI_Victory.h"
#include "ui/menus/UI_Settings.h"
#include "ui/toolkit/UI_Warning.h"

namespace Korvel {

namespace {

engine::Camera& BuildCamera(engine::Scene& scene, bool visuals) {
  engine::GameObject& go = scene.CreateGameObject("Main Camera");
  go.SetTag("MainCamera");
  go.transform().SetPosition(PlayArea::kCameraPosition);
  // Looking straight down, with the top of the screen towards +z (where the obstacles come from).
  go.transform().SetRotation(engine::math::Euler(90, 0, 0));
  auto& camera = go.AddComponent<engine::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = PlayArea::kCameraHalfHeight;
  camera.nearClipPlane = 1;
  camera.farClipPlane = 200;
  camera.backgroundColor = engine::Vec4(0.02f, 0.03f, 0.07f, 1);
  if (visuals) go.AddComponent<ScreenShake>();
  return camera;
}

template <class C>
void BuildBoundary(engine::Scene& scene, const char* name, const engine::Vec3& center, const engine::Vec3& size) {
  engine::GameObject& go = scene.CreateGameObject(name);
  // Tagged so that bullets pass through the boundaries without reacting.
  go.SetTag(TagReferences::Boundary());
  // Out of the way of casts (the laser beam's sweep starts inside them).
  go.SetLayer(engine::LayerMask::kIgnoreRaycast);
  go.transform().SetPosition(center);
  auto& box = go.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = size;
  go.AddComponent<C>();
}

void FillPools(GamePool& pool, const Content& content, bool visuals) {
  AddProjectilePools(pool, visuals);
  // The obstacle kinds bring their own trails, explosions, flame and sparks, and the hazards'
  // effects with the weapons' impacts, trails and explosions.
  RegisterObstacleTemplates(pool, content, visuals);
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const Content& content, const GameSceneSettings& settings) {
  engine::Camera& camera = BuildCamera(scene, settings.visuals);
  if (settings.visuals) {
    engine::GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetRotation(engine::math::Euler(60, -30, 0));
    sun.AddComponent<engine::Light>().intensity = 1.1f;
  }
  const MissionHud hud = BuildMissionHud(scene);
  BuildEndScreens(hud);
  // Reached from the pause window; the game scene offers no credits tab.
  BuildSettingsScreen(scene).EnableCredits(false);
  Ship& ship = BuildShip(scene, settings.visuals);
  // A blow to the hull shakes the view by its weight: a rock's hit of 1 or more clearly, the
  // few hundredths a frame of a burn or a shock not visibly.
  if (ShipHealth* hull = ship.shipHealth.Get())
    hull->OnTakeDamageValue.Subscribe(hull, [](float damage) { ScreenShake::Kick(std::min(0.6f, 0.4f * damage)); });
  BuildBoundary<Boundary>(scene, "Boundary", PlayArea::kBoundaryCenter, PlayArea::kBoundarySize);
  BuildBoundary<ProjectileBoundary>(scene, "ProjectileBoundary", PlayArea::kProjectileBoundaryCenter,
                                    PlayArea::kProjectileBoundarySize);

  engine::GameObject& manager = scene.CreateGameObject("GameManager");
  auto& pool = manager.AddComponent<GamePool>();
  FillPools(pool, content, settings.visuals);
  manager.AddComponent<ObstacleManager>();
  auto& entities = manager.AddComponent<EntityManager>();
  entities.obstaclesData = content.obstaclesData;
  const engine::Ref<UI_Player> uiPlayer = hud.player;
  entities.playerTemplate = engine::Template{"Player", [uiPlayer](engine::GameObject& root) {
                                               root.SetName("Player");
                                               auto& player = root.AddComponent<PlayerController>();
                                               if (uiPlayer) ConnectPlayerHud(player, *uiPlayer);
                                             }};
  manager.AddComponent<ScoreController>();

  // The flow of each mode sits on an object of its own, switched on by the game mode controller
  // (so the other mode's never wakes). The mission controller comes first: on a resumed start the
  // wave controller raises its first wave on its own first frame, and the controller must
  // already be listening then.
  engine::GameObject& missionFlow = scene.CreateGameObject("MissionManager");
  missionFlow.SetActive(false);
  auto& game = missionFlow.AddComponent<GameController>();
  auto& waves = missionFlow.AddComponent<WaveController>();
  waves.uiWarning = hud.countdown;
  auto& cinematics = missionFlow.AddComponent<CinematicController>();
  BuildCinematics(scene, cinematics, settings.visuals);

  game.cam = &camera;
  game.ship = &ship;
  game.cinematicController = &cinematics;
  game.waveController = &waves;
  ConnectMissionScreens(game, hud);
  if (settings.visuals) {
    auto& effects = ship.gameObject().AddComponent<MissionEndEffects>();
    // The victory's flight to the stage over its window, engines burning harder; the wreck's
    // drift, engines dead.
    if (hud.victory) effects.victoryStage = hud.victory->shipStage;
    effects.view = &camera;
    effects.shipMoves = ship.shipAnim;
    for (const char* name : {"ThrusterLeft", "ThrusterRight"})
      if (engine::Transform* nozzle = ship.transform().Find(name)) {
        effects.engines.emplace_back(&nozzle->gameObject());
        effects.nozzleGlows.emplace_back(nozzle->gameObject().GetComponent<engine::ParticleSystem>());
        if (engine::Transform* trail = nozzle->Find("Trail"))
          effects.exhausts.emplace_back(trail->gameObject().GetComponent<engine::ParticleSystem>());
      }
    const engine::Ref<MissionEndEffects> end(&effects);
    game.GameOverEvent.Subscribe(&effects, [end] { end->Wreck(); });
    game.LevelCompletedEvent.Subscribe(&effects, [end] { end->Fireworks(); });
  }
  game.objectsToDisableForCinematic.emplace_back(&ship.gameObject());

  const ExpeditionMode expedition =
      BuildExpeditionMode(scene, camera, ship, hud.countdown.Get(), hud.pause.Get(), hud.player.Get());

  // The ship, the pools and the HUD's firing area, weapons, health and pause screen serve both
  // modes; each mode's container holds its flow and its own screens.
  auto& mode = scene.CreateGameObject("GameMode").AddComponent<GameModeController>();
  GameModeController::GameModeContainer mission;
  mission.gameMode = GameMode::Mission;
  mission.gameModeObjects.emplace_back(&missionFlow);
  if (hud.mission) mission.gameModeObjects.emplace_back(&hud.mission->gameObject());
  if (hud.checkpoint) mission.gameModeObjects.emplace_back(&hud.checkpoint->gameObject());
  mode.gameModeContainers.push_back(std::move(mission));
  GameModeController::GameModeContainer expeditionMode;
  expeditionMode.gameMode = GameMode::Expedition;
  for (const engine::Ref<engine::GameObject>& object : {expedition.flow, expedition.hud.canvas})
    expeditionMode.gameModeObjects.push_back(object);
  if (expedition.hangar) expeditionMode.gameModeObjects.emplace_back(&expedition.hangar->gameObject());
  mode.gameModeContainers.push_back(std::move(expeditionMode));
}

void RegisterGameScene(engine::Engine& engine, std::shared_ptr<const Content> content, GameSceneSettings settings) {
  engine.RegisterScene(SceneReferences::GameScene,
                       [content, settings](engine::Scene& scene) { BuildGameScene(scene, *content, settings); });
  // The ways out of a run lead to the menu.
  if (!engine.HasScene(SceneReferences::MenuScene)) RegisterMenuScene(engine, content, settings.visuals);
}

}  // namespace Korvel
