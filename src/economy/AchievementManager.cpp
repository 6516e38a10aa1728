/*
 * Turns game events into achievement progress, unlocks and credits. Awake indexes the catalog by
 * id, and Init then subscribes handlers that write to the player's entries, where the position in
 * the list is the achievement id. Handlers that count hand over to Unlock once the catalog's
 * target is reached, so credits are paid in one place.
 */
#include "economy/AchievementManager.h"

#include <cctype>

#include "core/Singleton.h"
#include "economy/GameFeedback.h"
#include "engine/log/Log.h"

namespace Korvel {

engine::Ref<AchievementManager> AchievementManager::instance_;
const bool AchievementManager::reset_ = engine::Engine::RegisterClassReset([] {
  instance_.Reset();
  OnUnlockAchievement.Clear();
});

void AchievementManager::Awake() {
  if (!ClaimSingleInstance(instance_, *this)) return;
  // The map borrows raw pointers from achievementDatas, so those records must stay alive as long
  // as it is used.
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
  TrackAchievements();
}

void AchievementManager::TrackAchievements() {
  const auto& entries = PlayerData::current.achievementDatas;
  // The player's record may hold fewer entries than there are handlers, so both bounds are needed
  // before achievementEvents is indexed.
  for (size_t i = 0; i < entries.size() && i < size_t(kTrackedCount); ++i) {
    if (entries[i].unlocked) continue;
    engine::Event<>* event = achievementEvents[i];
    if (!event) continue;
    const int id = int(i);
    if (id <= 1) {
      event->Subscribe(this, [this, id] { Unlock(id); });
    } else if (id <= 5) {
      event->Subscribe(this, [this, id] { CountOne(id); });
    } else if (id == 6) {
      event->Subscribe(this, [this, id] {
        if (currentLevelID && currentLevelID() == kNoCheckpointLevelID) Unlock(id);
      });
    } else {
      // Ids 7, 8 and 9 become thresholds 1, 2 and 3.
      event->Subscribe(this, [this, id] { StarCount(id, id - 6); });
    }
  }
}

PlayerData::AchievementData* AchievementManager::Entry(int id) {
  auto& entries = PlayerData::current.achievementDatas;
  return id >= 0 && size_t(id) < entries.size() ? &entries[size_t(id)] : nullptr;
}

void AchievementManager::Unlock(int id) {
  PlayerData::AchievementData* entry = Entry(id);
  // Handlers stay subscribed after an unlock, so this check keeps a repeated event from paying the
  // credits again.
  if (!entry || entry->unlocked) return;
  const auto found = achievementDic_.find(id);
  if (found == achievementDic_.end()) {
    engine::log::Error("AchievementManager: no achievement ", id, " in the catalog; nothing is unlocked");
    return;
  }
  const AchievementData& record = *found->second;
  entry->progress = record.targetProgress;
  entry->unlocked = true;
  PlayerData::current.credits += record.credits;
  std::string title = record.title;
  for (char& c : title) c = char(std::toupper(static_cast<unsigned char>(c)));
  GameFeedback::AddFeedback("ACHIEVEMENT UNLOCKED\n" + title, record.credits);
  OnUnlockAchievement.Invoke(record.title);
}

void AchievementManager::CountOne(int id) {
  PlayerData::AchievementData* entry = Entry(id);
  if (!entry || entry->unlocked) return;
  const auto found = achievementDic_.find(id);
  // Progress grows even when the catalog lacks the id. With a target of 5, the event that moves it
  // from 4 to 5 unlocks.
  entry->progress += 1;
  if (found != achievementDic_.end() && entry->progress >= found->second->targetProgress) Unlock(id);
}

// Recounts the stored stars at each event instead of adding to the old progress, so a replayed
// mission is not counted twice. At threshold 2, four missions with two or more stars give 2 * 4 =
// 8; a third star adds nothing.
void AchievementManager::StarCount(int id, int threshold) {
  PlayerData::AchievementData* entry = Entry(id);
  if (!entry || entry->unlocked) return;
  const auto& levels = PlayerData::current.levelDatas;
  int missions = 0;
  for (size_t i = 0; i < levels.size() && i < size_t(kStarMissions); ++i)
    if (levels[i].stars >= threshold) ++missions;
  const float sum = float(threshold * missions);
  const auto found = achievementDic_.find(id);
  if (found != achievementDic_.end() && found->second->targetProgress <= sum)
    Unlock(id);
  else
    entry->progress = sum;
}

}  // namespace Korvel
