#pragma once
// A probe's behaviour: its explosion, and the kill notification a destroy contract attaches.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Korvel {

class Health;

class Probe : public engine::Component {
 public:
  Probe() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<Health> health;
  float explosionAudioVolume = 1;

  // Runs `onKilled` every time this instance is killed; only the first call attaches anything.
  void CheckOnKilled(std::function<void()> onKilled);
  bool CheckOnKilledAttached() const { return checkOnKilled_; }

  void Start() override;

 private:
  void DeathHandler();
  bool checkOnKilled_ = false;
};

}  // namespace Korvel
