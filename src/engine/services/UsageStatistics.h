#pragma once
// UsageStatistics: the usage-statistics service. Standard events (the service's own names and
// fields) have helpers; custom events carry a name and parameters, kept in the order given.
// While the player has opted out nothing is recorded. The personal-data page (where the player
// reads and removes what was collected) is asked for and answered later through the
// CallbackQueue: the address, or the reason there is none.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using EventValue = std::variant<bool, int64_t, double, std::string>;
using EventParameters = std::vector<std::pair<std::string, EventValue>>;

class UsageStatistics {
 public:
  virtual ~UsageStatistics() = default;

  // False when nothing was recorded (opted out, no name, the record could not be written).
  virtual bool CustomEvent(const std::string& name, const EventParameters& parameters = {}) = 0;
  virtual bool StandardEvent(const std::string& name, const EventParameters& parameters = {}) = 0;

  virtual void SetOptedOut(bool optedOut) = 0;
  virtual bool optedOut() const = 0;

  using AddressCallback = std::function<void(const std::string& address)>;
  using FailureCallback = std::function<void(const std::string& reason)>;
  virtual void RequestPersonalDataPage(AddressCallback onAddress, FailureCallback onFailure,
                                       const Object* owner = nullptr) = 0;

  // Standard events.
  bool GameStart() { return StandardEvent("game_start"); }
  bool LevelStart(const std::string& levelName) { return StandardEvent("level_start", {{"level_name", levelName}}); }
  bool AchievementUnlocked(const std::string& achievementId) {
    return StandardEvent("achievement_unlocked", {{"achievement_id", achievementId}});
  }
  bool CutsceneStart(const std::string& sceneName) {
    return StandardEvent("cutscene_start", {{"scene_name", sceneName}});
  }
  bool CutsceneSkip(const std::string& sceneName) {
    return StandardEvent("cutscene_skip", {{"scene_name", sceneName}});
  }
  // currencyType: "premium" or "soft".
  bool ItemSpent(const std::string& currencyType, const std::string& transactionContext, int64_t amount,
                 const std::string& itemId) {
    return StandardEvent("item_spent", {{"currency_type", currencyType},
                                        {"transaction_context", transactionContext},
                                        {"amount", amount},
                                        {"item_id", itemId}});
  }
};

}  // namespace engine
