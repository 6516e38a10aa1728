/*
 * Decides which missions are open by testing each locked entry's conditions against the player's
 * record. UpdateData walks the list, CheckLevelUnlocked accepts the first condition that holds,
 * and IsConditionMet first asks IsPlaceComplete. Only UpdateData writes, and only the `unlocked`
 * flags.
 */
#include "mission/LevelManager.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "core/PlayerData.h"
#include "core/Singleton.h"
#include "engine/log/Log.h"

namespace Korvel {

engine::Ref<LevelManager> LevelManager::instance_;
std::shared_ptr<const LevelData> LevelManager::currentLevel;
const bool LevelManager::reset_ = engine::Engine::RegisterClassReset([] {
  instance_.Reset();
  currentLevel.reset();
});

void LevelManager::Awake() { ClaimSingleInstance(instance_, *this); }

// A level outside the player's lists is an authoring error (the content check refuses it); here
// it counts as not done.
bool LevelManager::IsPlaceComplete(const UnlockLevelData& condition) {
  const PlayerData& player = PlayerData::current;
  switch (condition.levelType) {
    case LevelType::Expedition:
      // Answered before the range test, so it holds even when the player's expedition list is
      // empty.
      if (condition.levelId == 0) return true;
      // Leaving the switch leads to the error below, whereas an unknown level type returns false
      // without a log entry.
      if (condition.levelId < 0 || condition.levelId >= player.expeditionDatas.Count()) break;
      return player.expeditionDatas[size_t(condition.levelId)].scorePercentage >= 1.0f;
    case LevelType::Mission:
      if (condition.levelId < 0 || condition.levelId >= player.levelDatas.Count()) break;
      return player.levelDatas[size_t(condition.levelId)].completed;
    default: return false;
  }
  engine::log::Error("UNLOCK CONDITION ON ", EnumName(condition.levelType), " ", condition.levelId,
                     " IS OUTSIDE THE PLAYER'S LIST; IT COUNTS AS NOT DONE");
  return false;
}

bool LevelManager::IsConditionMet(const UnlockLevelData& condition, int totalStars) {
  if (!IsPlaceComplete(condition)) return false;
  // Stars do not replace completion: with 30 stars and a condition asking 20, an unfinished place
  // has already returned false above.
  switch (condition.unlockType) {
    case UnlockLevelData::UnlockType::Complete: return true;
    case UnlockLevelData::UnlockType::Stars: return totalStars >= condition.stars;
    default: return false;
  }
}

bool LevelManager::CheckLevelUnlocked(const std::vector<UnlockLevelData>& unlockDatas) {
  // Counted once for the whole list, since the total cannot change between conditions.
  const int totalStars = GlobalData::GetTotalPlayerStars();
  for (const UnlockLevelData& condition : unlockDatas)
    if (IsConditionMet(condition, totalStars)) return true;
  return false;
}

void LevelManager::UpdateData() {
  auto& entries = PlayerData::current.levelDatas;
  const size_t playerCount = entries.size();
  if (playerCount != levelDatas.size())
    engine::log::Error("LEVEL DATAS & PLAYER LEVEL DATAS NOT SYNCHRONIZED ! Player: ", playerCount,
                       " Level: ", levelDatas.size());
  // If the lists differ, only the shared part is handled: 10 player entries against 12 missions
  // updates the first 10.
  const size_t common = std::min(playerCount, levelDatas.size());
  for (size_t i = 0; i < common; ++i) {
    // One pass is enough, because conditions read completion, scores and stars but not the
    // `unlocked` flags set here.
    if (entries[i].unlocked || !levelDatas[i]) continue;
    entries[i].unlocked = CheckLevelUnlocked(levelDatas[i]->unlockLevelDatas);
  }
}

bool LevelManager::HasPlayerUncompletedMission() const {
  for (const auto& entry : PlayerData::current.levelDatas)
    if (entry.unlocked && !entry.completed) return true;
  return false;
}

}  // namespace Korvel
