#pragma once
// The campaign autopilot: plays the whole game from a fresh record as a player would, by touches on
// the real screens. In a mission the autopilot plays; on the end screens it touches continue after
// a victory, and after a defeat continue when it is offered and restart otherwise; in the menu it
// opens the map, brings the marker of the mission chosen by NextCampaignStep into view (dragging
// the chart), touches it, then the card's play button. Every run (a mission played to its victory
// or defeat) gives one line; the campaign ends when every mission is completed, when the plan is
// stuck, or after `maxRuns` runs, and then gives its summary line.
//
// Expeditions: each one is flown once, when a mission's victory or an expedition's score unlocks
// it, or, for one open already, when the next mission waits for stars; through the map's expedition marker, its panel
// and the panel's play, while its contract is offered. The autopilot flies it until the ship is
// lost; the pilot goes home from the report (confirming the exit when asked) and gives the run's
// line in the expedition command's form. Expedition runs do not count towards `maxRuns`.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "scenes/CampaignPlan.h"
#include "scenes/ExpeditionRun.h"
#include "scenes/HitWatch.h"

namespace Korvel {

struct Content;
struct ContractData;
class UI_Touch;

class CampaignPilot : public engine::Component {
 public:
  // The finger the pilot touches the screens with (the mission autopilot's is 0).
  static constexpr int kFinger = 7;
  // A control is touched once it has stood still on the screen this long (real seconds): the time a
  // player takes to see it, and what panels need to finish opening.
  static constexpr double kSettleSeconds = 0.6;
  // With nothing to touch and no run ending for this long (real seconds) the pilot gives up.
  static constexpr double kStallSeconds = 600;

  std::shared_ptr<const Content> content;
  int maxRuns = 60;
  uint64_t seed = 1;
  // Where the lines go (one call per line, without its newline).
  std::function<void(const std::string&)> print;

  bool Finished() const { return finished_; }
  int Runs() const { return runs_; }
  int ExpeditionRuns() const { return expeditionRuns_; }

  void Update() override;

 private:
  struct Target {
    engine::Ref<UI_Touch> touch;
    std::string what;
  };
  void FollowGame();
  void FollowExpedition();
  void EndRun();
  // Expeditions the campaign should fly next (unlocked by the run that just ended, or open while
  // the campaign waits for stars).
  void NoteDueExpeditions(const std::vector<bool>& unlockedBefore, bool waitingForStars);
  std::vector<bool> ExpeditionsUnlockedNow() const;
  std::optional<Target> ExpeditionTarget(int expedition);
  std::optional<Target> ExpeditionGameTarget();
  // Brings a control on the chart into view (a drag, returning true), or says it is in view.
  bool DragIntoView(const UI_Touch& touch);
  void Finish(const std::string& outcome, const CampaignStep& step, const std::string& reason);
  // What to touch now in the scene that is shown, or a drag to make; none while waiting.
  std::optional<Target> NextTarget();
  std::optional<Target> MenuTarget();
  // Moves the finger: a tap on a control once it has settled, or one step of a drag.
  void TouchTarget(const Target& target);
  void DragChart(float pixels);

  HitWatch watch_;
  engine::Ref<engine::Component> game_;  // the mission controller of the run being played
  // The expedition run being flown, and its line once it ended (given once back in the menu, with
  // the next contract's wait).
  engine::Ref<engine::Component> expedition_;
  bool expeditionOpen_ = false;
  bool expeditionLinePending_ = false;
  int expeditionId_ = -1;
  int expeditionCreditsBefore_ = 0;
  double expeditionSimStart_ = 0;
  double expeditionWallStart_ = 0;
  std::shared_ptr<const ContractData> expeditionContract_;
  ExpeditionRunResult expeditionResult_;
  std::vector<bool> due_, flown_;
  std::vector<bool> unlockedAtRunStart_;
  int expeditionRuns_ = 0;
  bool runOpen_ = false;
  int creditsBefore_ = 0;
  int startCheckpoint_ = 0;
  double runSimStart_ = 0;
  double runWallStart_ = 0;
  int64_t runFrames_ = 0;
  int runs_ = 0;
  bool finished_ = false;

  // Touch state: the control waited on and since when it stood where it is.
  engine::Ref<UI_Touch> waiting_;
  engine::Vec2 waitingAt_{0};
  double since_ = 0;
  double lastProgress_ = 0;
  // A finger is down (a tap lifts on the next frame; a drag moves over several).
  bool down_ = false;
  engine::Vec2 fingerAt_{0};
  int dragSteps_ = 0;
  float dragStep_ = 0;
  double wallStart_ = -1;
};

}  // namespace Korvel
