#pragma once
// The achievement catalog on the persistent root, with its lookup by id, and the tracking of the
// ten achievements: once the records are loaded, Init() subscribes a handler for every achievement
// the player has not unlocked yet to the class-wide event it listens to. Unlocking pays the
// achievement's credits once, queues its notice and raises OnUnlockAchievement; progress and
// unlock state live in the player's record and are stored with it at the next save.
//
// The events belong to the mission controller and the asteroids, floors above this one; the
// assembly hands them in (`achievementEvents`, by id) with the current mission's levelID.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/AchievementData.h"
#include "core/PlayerData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Korvel {

class AchievementManager : public engine::Component {
 public:
  // The ids that have a handler: 0 and 1 unlock at their event, 2 to 5 count one per event, 6
  // unlocks when the tenth mission (levelID 9) is won from a fresh start, 7 to 9 count stars
  // (thresholds 1, 2, 3) over missions 0 to 9.
  static constexpr int kTrackedCount = 10;
  static constexpr int kStarMissions = 10;
  static constexpr int kNoCheckpointLevelID = 9;

  AchievementManager() { wantsFrameCalls_ = false; }
  static AchievementManager* Instance() { return instance_.Get(); }

  // Raised at every unlock, with the achievement's title.
  static inline engine::Event<std::string> OnUnlockAchievement;

  // Authored.
  std::vector<std::shared_ptr<const AchievementData>> achievementDatas;
  // Authored by the assembly: the class-wide event each id listens to (null: not tracked), and the
  // levelID of the mission being played (-1 when none).
  std::array<engine::Event<>*, kTrackedCount> achievementEvents{};
  std::function<int()> currentLevelID;

  // id -> the catalog's record; built when the manager is created.
  const std::map<int, const AchievementData*>& AchievementDic() const { return achievementDic_; }
  bool isTracking() const { return isTracking_; }

  // Starts tracking, once per run (later calls do nothing).
  void Init();

  void Awake() override;

 private:
  void TrackAchievements();
  void Unlock(int id);
  void CountOne(int id);
  void StarCount(int id, int threshold);
  // The player's entry for this id, or null.
  static PlayerData::AchievementData* Entry(int id);

  std::map<int, const AchievementData*> achievementDic_;
  bool isTracking_ = false;

  static engine::Ref<AchievementManager> instance_;
  static const bool reset_;
};

}  // namespace Korvel
