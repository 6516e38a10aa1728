#pragma once
// Shows a sequence of skins on a turret, once: each step waits its delay (game time) and then
// paints the turret with its catalog skin. Used for showcases; it does not loop.
#include <vector>

#include "economy/PlayerSkin.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"

namespace Korvel {

class PlayerSkinSelector : public engine::Component {
 public:
  struct Step {
    float delay = 0;  // seconds of game time before this step's skin
    int skinID = 0;   // index into the skin catalog
    float Delay() const { return delay; }
    int SkinID() const { return skinID; }
  };

  PlayerSkinSelector() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<PlayerSkin> playerSkin;
  std::vector<Step> steps;

  void Start() override;

 private:
  engine::Process StepsProcess();
};

}  // namespace Korvel
