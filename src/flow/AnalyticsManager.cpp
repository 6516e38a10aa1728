/*
 * Subscribes to class-wide events and passes them to the usage-statistics service, through
 * Statistics() for its standard events and Custom() for the named ones. Awake takes only the
 * privacy request; Start makes the other subscriptions. A privacy request adds one more listener
 * to the game launch, which starts the delayed opening of the opt-out window. The handlers lower
 * down keep no state and send their event at once.
 */
#include "flow/AnalyticsManager.h"

#include "economy/AchievementManager.h"
#include "economy/ShopManager.h"
#include "engine/log/Log.h"
#include "engine/services/PlatformServices.h"
#include "flow/CinematicController.h"
#include "flow/Launcher.h"
#include "flow/SceneLoader.h"

namespace Korvel {

namespace {
engine::UsageStatistics& Statistics() { return engine::PlatformServices::Get().usageStatistics(); }
void Custom(const std::string& name, const engine::EventParameters& parameters) {
  Statistics().CustomEvent(name, parameters);
}
}  // namespace

void AnalyticsManager::Awake() {
  Singleton::Awake();
  // A duplicate manager stops here without subscribing, so one request does not open the window
  // through two managers. The base Awake has to run first, as it settles which instance counts.
  if (!IsInstance()) return;
  // The launcher's first-start request may come before this manager's first frame.
  Launcher::OnRequirePromptPrivacyData.Subscribe(this, [this] { RequirePromptPrivacyData(); });
}

void AnalyticsManager::Start() {
  if (connectPlayEvents) connectPlayEvents(*this);
  ShopManager::OnSpendItem.Subscribe(this, [](const std::string& context, float amount) {
    // The service takes whole units, so the cast drops a fraction: 2.9 is sent as 2.
    Statistics().ItemSpent("premium", context, int64_t(amount), "Consumable (Fuel Unit)");
  });
  AchievementManager::OnUnlockAchievement.Subscribe(this,
                                                    [](std::string title) { Statistics().AchievementUnlocked(title); });
  CinematicController::OnStartCinematic.Subscribe(this, [](const std::string& id) { Statistics().CutsceneStart(id); });
  CinematicController::OnSkipCinematic.Subscribe(this, [](const std::string& id) { Statistics().CutsceneSkip(id); });
  SceneLoader::OnLaunchGame.Subscribe(this, [] {
    Statistics().GameStart();
    engine::log::Info("GAME START");
  });
}

void AnalyticsManager::RequirePromptPrivacyData() {
  // A repeated request ends here; without this, each one would add another listener and the window
  // would be opened several times on one launch.
  if (requirePrivacy) return;
  requirePrivacy = true;
  // Made after the game-start subscription, so the game-start event goes first.
  SceneLoader::OnLaunchGame.Subscribe(this, [this] { StartProcess(PrivacyProcess()); });
}

engine::Process AnalyticsManager::PrivacyProcess() {
  co_await engine::WaitRealtime(1);
  if (optOutHandler) optOutHandler->Open();
}

void AnalyticsManager::LevelCompleted(const std::string& name, float scorePercentage, int stars) {
  // The casts choose each parameter's type, a double for the percentage and a 64-bit integer for
  // the stars.
  Custom("Complete: " + name, {{"score percentage", double(scorePercentage)}, {"stars", int64_t(stars)}});
}
void AnalyticsManager::LevelFailed(const std::string& name, int checkpoints) {
  Custom("Fail: " + name, {{"checkpoints", int64_t(checkpoints)}});
}
void AnalyticsManager::LevelStarted(const std::string& name) { Statistics().LevelStart(name); }
void AnalyticsManager::LevelQuit(const std::string& name, int checkpoints) {
  Custom("Quit: " + name, {{"checkpoints", int64_t(checkpoints)}});
}
void AnalyticsManager::LevelRestart(const std::string& name, int checkpoints) {
  Custom("Restart: " + name, {{"checkpoints", int64_t(checkpoints)}});
}
void AnalyticsManager::LevelContinue(const std::string& name, int checkpoints) {
  Custom("Continue: " + name, {{"checkpoints", int64_t(checkpoints)}});
}
// Shares the "Complete: " prefix with LevelCompleted, so only the name and the absence of "stars"
// tell the two events apart.
void AnalyticsManager::ExpeditionCompleteScore(const std::string& name, float percentage) {
  Custom("Complete: " + name, {{"score percentage", double(percentage)}});
}
void AnalyticsManager::ConfirmExitExpedition(const std::string& name, float percentage, bool tryContinue,
                                             bool selectContinue) {
  Custom(
      "Quit: " + name,
      {{"score percentage", double(percentage)}, {"try continue", tryContinue}, {"select continue", selectContinue}});
}
void AnalyticsManager::ContinueExpedition(const std::string& name, float percentage, int count) {
  Custom("Continue: " + name, {{"score percentage", double(percentage)}, {"count", int64_t(count)}});
}

}  // namespace Korvel
