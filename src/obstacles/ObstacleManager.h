#pragma once
// The scene-wide list of live obstacles, in order of enabling. A wave is over when all its
// obstacles were launched and this list is empty.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Korvel {

class Obstacle;

class ObstacleManager : public engine::Component {
 public:
  ObstacleManager() { wantsFrameCalls_ = false; }
  static ObstacleManager* instance() { return instance_.Get(); }

  const std::vector<engine::Ref<Obstacle>>& Obstacles() const { return obstacles_; }
  bool NoObstacles() const { return obstacles_.empty(); }
  // No duplicate check, as the obstacles enable only once per life.
  void AddObstacle(Obstacle* obstacle) { obstacles_.emplace_back(obstacle); }
  // Removes the first occurrence.
  void RemoveObstacle(Obstacle* obstacle);

  void Awake() override;

 private:
  static engine::Ref<ObstacleManager> instance_;
  static const bool reset_;
  std::vector<engine::Ref<Obstacle>> obstacles_;
};

}  // namespace Korvel
