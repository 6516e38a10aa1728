#pragma once
// The achievement catalog on the persistent root, with its lookup by id. The lookup's size fixes
// the length of the player's achievement list (the record upkeep fills it). Init() is the
// launcher's "start tracking" once the records are loaded; the trackers that count progress and
// pay the rewards subscribe there.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/AchievementData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Korvel {

class AchievementManager : public engine::Component {
 public:
  AchievementManager() { wantsFrameCalls_ = false; }
  static AchievementManager* Instance() { return instance_.Get(); }

  // Raised at every unlock, with the achievement's title.
  static inline engine::Event<std::string> OnUnlockAchievement;

  // Authored.
  std::vector<std::shared_ptr<const AchievementData>> achievementDatas;

  // id -> the catalog's record; built when the manager is created.
  const std::map<int, const AchievementData*>& AchievementDic() const { return achievementDic_; }
  bool isTracking() const { return isTracking_; }

  // Starts tracking, once per run (later calls do nothing).
  void Init();

  void Awake() override;

 private:
  std::map<int, const AchievementData*> achievementDic_;
  bool isTracking_ = false;

  static engine::Ref<AchievementManager> instance_;
  static const bool reset_;
};

}  // namespace Korvel
