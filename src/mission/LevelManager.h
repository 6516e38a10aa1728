#pragma once
// Holds the mission catalog, the mission the game scene plays, and keeps the player's per-mission
// "unlocked" flags up to date.
#include <memory>
#include <vector>

#include "core/LevelData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Korvel {

class LevelManager : public engine::Component {
 public:
  LevelManager() { wantsFrameCalls_ = false; }
  static LevelManager* Instance() { return instance_.Get(); }

  // Authored: the whole catalog, index = levelID.
  std::vector<std::shared_ptr<const LevelData>> levelDatas;
  // The mission the game scene plays; survives scene changes.
  static std::shared_ptr<const LevelData> currentLevel;

  const std::vector<std::shared_ptr<const LevelData>>& LevelDatas() const { return levelDatas; }

  // The unlock pass over the player's mission list. Never locks an unlocked entry; saves nothing.
  void UpdateData();
  // True when some mission is unlocked and not yet completed.
  bool HasPlayerUncompletedMission() const;
  // True when any one condition is met; an empty list never unlocks.
  static bool CheckLevelUnlocked(const std::vector<UnlockLevelData>& unlockDatas);
  // Whether the place a condition depends on is done: a mission completed, an expedition
  // flown to 100 % (expedition 0 always counts as done).
  static bool IsPlaceComplete(const UnlockLevelData& condition);
  // One condition: its place done and, for a Stars condition, `totalStars` at least its count.
  static bool IsConditionMet(const UnlockLevelData& condition, int totalStars);

  void Awake() override;

 private:
  static engine::Ref<LevelManager> instance_;
  static const bool reset_;
};

}  // namespace Korvel
