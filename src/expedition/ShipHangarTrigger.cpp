/*
 * Opens on Init with a list of kinds, filters what enters the trigger volume and runs one process
 * per caught obstacle. OnTriggerEnter makes the checks and switches the volumes off at once;
 * CatchProcess then reports the kind, holds the obstacle and hands it back inactive. CloseHangar
 * stops new catches, while catches already under way run on to their release.
 */
#include "expedition/ShipHangarTrigger.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "obstacles/Obstacle.h"
#include "obstacles/ObstacleCollision.h"

namespace Korvel {

void ShipHangarTrigger::Awake() {
  obstaclesAuthorized.clear();
  if (uiHangarAnim) uiHangarAnim->gameObject().SetActive(false);
}

void ShipHangarTrigger::Init(const std::vector<ObstacleName>& obstaclesToEnter) {
  obstaclesAuthorized = obstaclesToEnter;
  // With no collider the border is 0, and the width test then refuses any obstacle of positive
  // size.
  border = hangarCollider ? hangarCollider->size.x * 0.5f : 0;
  // Open at once; the indicator tells the player for its first seconds.
  active = true;
  if (uiHangarAnim) {
    uiHangarAnim->gameObject().SetActive(true);
    StartProcess(IndicatorProcess());
  }
}

engine::Process ShipHangarTrigger::IndicatorProcess() {
  co_await engine::Wait(kIndicatorSeconds);
  if (uiHangarAnim) uiHangarAnim->SetTrigger("Stop");
}

void ShipHangarTrigger::CloseHangar() {
  obstaclesAuthorized.clear();
  if (uiHangarAnim) uiHangarAnim->SetTrigger("Close");
  active = false;
}

void ShipHangarTrigger::EnableVolumes(engine::GameObject& object, bool enable) {
  for (engine::Collider* volume : object.GetComponentsInChildren<engine::Collider>(true)) volume->SetEnabled(enable);
}

void ShipHangarTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!active) return;
  engine::GameObject& object = other.gameObject();
  if (!object.GetComponent<ObstacleCollision>()) return;
  Obstacle* obstacle = object.GetComponent<Obstacle>();
  if (!obstacle) return;
  const ObstacleName kind = obstacle->_ObstacleName();
  const GlobalData* global = GlobalData::Instance();
  const float h = (global ? global->GetObstacleSize(kind) : 1) * 0.5f;
  const engine::Vec3 p = obstacle->transform().position();
  // The obstacle's half size narrows the range for its centre: with a border of 10 and a size of
  // 4, centres from -8 to 8 pass.
  if (p.x < -(border - h) || p.x > border - h) return;
  if (std::find(obstaclesAuthorized.begin(), obstaclesAuthorized.end(), kind) == obstaclesAuthorized.end()) return;
  // Comes after the last test, so a refused obstacle keeps its volumes.
  EnableVolumes(object, false);
  const float height = hangarHeightPosition ? hangarHeightPosition->position().y : p.y;
  obstacle->transform().SetPosition({p.x, height, p.z});
  ++holding_;
  StartProcess(CatchProcess(engine::Ref<Obstacle>(obstacle), kind));
}

engine::Process ShipHangarTrigger::CatchProcess(engine::Ref<Obstacle> obstacle, ObstacleName kind) {
  co_await engine::Wait(kCountDelay);
  // The kind was copied at entry, so the catch counts even if the obstacle has gone during the
  // delay.
  OnObstacleEnter.Invoke(kind);
  // Released after the delay, or at once if something else switched it off meanwhile (its pool
  // must get it back with its volumes on).
  float held = 0;
  while (held < kReleaseDelay && obstacle && obstacle->gameObject().activeSelf()) {
    co_await engine::NextFrame();
    held += engine::GameTime().deltaTime;
  }
  // Lowered before the null test, so an obstacle destroyed while held does not stay in Holding().
  --holding_;
  if (!obstacle) co_return;
  obstacle->gameObject().SetActive(false);
  EnableVolumes(obstacle->gameObject(), true);
}

}  // namespace Korvel
