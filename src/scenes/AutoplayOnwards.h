#pragma once
// With the autopilot playing on and on (a window watching it, a long headless run), the end
// screens and the menu are answered for it a few seconds (of real time) after they open: after a
// victory continue (home), in the menu open the map, touch the mission played last (or the
// furthest one open) and play it, after a defeat continue
// from the checkpoint when offered and restart otherwise. After an expedition's run the report
// is answered the same way: continue after a video when one is offered (retry in the premium
// edition), home otherwise, and the exit window's confirm when it asks.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
}

namespace Korvel {

class ExpeditionController;
class UI_Touch;

class AutoplayOnwards : public engine::Component {
 public:
  static constexpr double kWaitSeconds = 4;

  void Update() override;

 private:
  static UI_Touch* NextTouch();
  static UI_Touch* MenuTouch();
  static UI_Touch* ExpeditionTouch(const ExpeditionController& run);

  engine::Ref<UI_Touch> waiting_;
  double since_ = 0;
};

// An object that survives scene changes with the autopilot and, when `onwards`, the answers.
void AddAutopilot(engine::Engine& engine, bool onwards);

}  // namespace Korvel
