#pragma once
// The game scene's pool set: the authored pools of the four kinds, registered by name when the
// component is created (first copy wins, as for the other managers).
#include <map>
#include <vector>

#include "core/ObjectPool.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Korvel {

class GamePool : public engine::Component {
 public:
  GamePool() { wantsFrameCalls_ = false; }
  static GamePool* instance() { return instance_.Get(); }

  // Authored.
  std::vector<ProjectilePool> projectiles;
  std::vector<VFXPool> vfxs;
  std::vector<ObstaclePool> obstacles;
  std::vector<EffectPool> effects;

  // Filled at creation. The pools live here; the authored lists above are only their source.
  std::map<ProjectileName, ObjectPool<ProjectileName>> projectilePool;
  std::map<VFXName, ObjectPool<VFXName>> vfxPool;
  std::map<ObstacleName, ObjectPool<ObstacleName>> obstaclePool;
  std::map<EffectName, ObjectPool<EffectName>> effectPool;

  // The registered pool of that name, or null with an error line naming it.
  ObjectPool<ProjectileName>* Find(ProjectileName name);
  ObjectPool<VFXName>* Find(VFXName name);
  ObjectPool<ObstacleName>* Find(ObstacleName name);
  ObjectPool<EffectName>* Find(EffectName name);

  void Awake() override;

 private:
  static engine::Ref<GamePool> instance_;
  static const bool reset_;
};

}  // namespace Korvel
