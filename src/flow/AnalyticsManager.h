#pragma once
// Usage statistics: the game's class-wide events turned into the usage-statistics service's
// events — its standard ones where one fits (game start, level start, achievement, cut-scene
// start and skip, item spent), custom ones named after the mission or expedition for the rest
// ("Complete: Mission 1" with "score percentage" and "stars", ...), each with its keys in a
// fixed order. While the player has opted out the service records nothing.
//
// The subscriptions are made on the manager's first frame. The mission's and the expedition's
// events sit on floors above this one: the assembly hands them over (connectPlayEvents), and
// they call the handlers below.
//
// On the very first start the launcher asks for the data-privacy window: it opens 1 s of real
// time after the first scene has loaded (after the game-start event was sent).
#include <functional>
#include <string>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"
#include "flow/OptOutHandler.h"

namespace Korvel {

class AnalyticsManager : public Singleton<AnalyticsManager> {
 public:
  AnalyticsManager() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<OptOutHandler> optOutHandler;
  std::function<void(AnalyticsManager&)> connectPlayEvents;

  bool requirePrivacy = false;

  void RequirePromptPrivacyData();

  // The events' handlers.
  void LevelCompleted(const std::string& name, float scorePercentage, int stars);
  void LevelFailed(const std::string& name, int checkpoints);
  void LevelStarted(const std::string& name);
  void LevelQuit(const std::string& name, int checkpoints);
  void LevelRestart(const std::string& name, int checkpoints);
  void LevelContinue(const std::string& name, int checkpoints);
  void ExpeditionCompleteScore(const std::string& name, float percentage);
  void ConfirmExitExpedition(const std::string& name, float percentage, bool tryContinue, bool selectContinue);
  void ContinueExpedition(const std::string& name, float percentage, int count);

  void Awake() override;
  void Start() override;

 private:
  engine::Process PrivacyProcess();
};

}  // namespace Korvel
