#pragma once
// Counts what a mission run does to the ship, for the autopilot's lines: every hit, those taken
// while the weapons were off after a wave, and the lowest hull reached.
#include <algorithm>
#include <limits>

#include "engine/core/Ref.h"
#include "mission/GameController.h"
#include "mission/Ship.h"
#include "mission/ShipHealth.h"
#include "mission/WaveController.h"

namespace Korvel {

// Follows the ship's hits and the waves of the game scene that is playing, for the run's line.
class HitWatch {
 public:
  // Subscribes to a game scene's ship and waves once, when its controller first shows; a new
  // controller (the scene loaded again) starts the counts afresh.
  void Follow(GameController* game) {
    if (!game || game == followed_.Get()) return;
    *this = HitWatch{};
    followed_ = game;
    ShipHealth* health = game->ship ? game->ship->_ShipHealth() : nullptr;
    WaveController* waves = game->_WaveController();
    if (!health || !waves) return;
    maxHealth = health->MaxHealth();
    minHealth = std::min(minHealth, health->_Health());
    health->OnTakeDamageValue.Subscribe(health, [this](float) {
      ++hits;
      if (weaponsOff_) ++checkpointHits;
    });
    health->HealthUpdateEvent.Subscribe(health, [this](float hull, float) { minHealth = std::min(minHealth, hull); });
    waves->StartWaveEvent.Subscribe(waves, [this] { weaponsOff_ = false; });
    waves->WaveCompletedEvent.Subscribe(waves, [this] { weaponsOff_ = true; });
  }

  int hits = 0;
  int checkpointHits = 0;
  float minHealth = std::numeric_limits<float>::max();
  float maxHealth = 0;

 private:
  engine::Ref<GameController> followed_;
  bool weaponsOff_ = false;
};

}  // namespace Korvel
