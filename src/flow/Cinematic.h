#pragma once
// The root of a cut scene's template: its timeline (whose duration is the cut scene's length)
// and its caption steps, which the cinematic controller plays.
#include <string>
#include <vector>

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Korvel {

class Cinematic : public engine::Component {
 public:
  struct CinematicStep {
    enum class StepName { Text = 0 };
    float delay = 1;     // seconds before the step
    float duration = 1;  // seconds a caption stays before it fades
    StepName stepName = StepName::Text;
    std::string text;
  };

  Cinematic() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::TimelinePlayer> cinematicPlayer;
  std::vector<CinematicStep> cinematicSteps;

  engine::TimelinePlayer* CinematicPlayer() const { return cinematicPlayer.Get(); }
  const std::vector<CinematicStep>& CinematicSteps() const { return cinematicSteps; }

  void Enable(bool enable) { gameObject().SetActive(enable); }
  void Delete() { engine::Destroy(&gameObject()); }
};

using CinematicStep = Cinematic::CinematicStep;

}  // namespace Korvel
