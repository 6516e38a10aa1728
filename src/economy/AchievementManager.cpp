#include "economy/AchievementManager.h"

#include "core/Singleton.h"
#include "engine/log/Log.h"

namespace Korvel {

engine::Ref<AchievementManager> AchievementManager::instance_;
const bool AchievementManager::reset_ = engine::Engine::RegisterClassReset([] {
  instance_.Reset();
  OnUnlockAchievement.Clear();
});

void AchievementManager::Awake() {
  if (!ClaimSingleInstance(instance_, *this)) return;
  for (const auto& record : achievementDatas) {
    if (!record) continue;
    // The content check refuses a catalog with an id twice; a hand-made one keeps the first.
    if (!achievementDic_.emplace(record->id, record.get()).second)
      engine::log::Error("AchievementData: the id ", record->id, " appears twice; the later entry is ignored");
  }
}

void AchievementManager::Init() {
  if (isTracking_) return;
  isTracking_ = true;
}

}  // namespace Korvel
