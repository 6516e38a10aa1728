#pragma once
// A slow drifting decoration of the menu scene: it moves along `dir`, optionally spins its mesh,
// and every so often shrinks away, reappears at its start and grows back.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/process/Process.h"

namespace Korvel {

class MovingObject : public engine::Component {
 public:
  // Authored.
  float firstDuration = 10;
  float loopDuration = 60;
  float speed = 10;
  bool rotate = false;
  engine::Vec3 rotationMovement{0};
  engine::Ref<engine::Transform> meshTransform;

  engine::Vec3 startPos{0};
  engine::Vec3 dir{0};

  void Init(const engine::Vec3& startPosition, const engine::Vec3& direction);

  void Start() override;
  void Update() override;

 private:
  void ResetObject();
  engine::Process ResetProcess();
};

}  // namespace Korvel
