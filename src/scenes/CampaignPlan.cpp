/*
 * Decides from the arguments alone, changing neither, in order of certainty: everything completed,
 * nothing unlocked, newest mission still open, and last a shortage of stars. Each case returns at
 * once, so the later ones can rely on the newest unlocked mission being completed. The step starts
 * as Stuck, which is why those exits set only a reason.
 */
#include "scenes/CampaignPlan.h"

#include <algorithm>

namespace Korvel {

namespace {

bool Completed(const std::vector<PlayerData::PlayerLevelData>& records, int id) {
  return id >= 0 && size_t(id) < records.size() && records[size_t(id)].completed;
}

}  // namespace

CampaignStep NextCampaignStep(const std::vector<std::shared_ptr<LevelData>>& levels,
                              const std::vector<PlayerData::PlayerLevelData>& records) {
  CampaignStep step;
  // Only missions present in both lists count: with 12 levels and 10 records, the last two are
  // ignored.
  const size_t count = std::min(levels.size(), records.size());
  int owned = 0;
  for (size_t i = 0; i < count; ++i) owned += records[i].stars;
  step.starsOwned = owned;

  int newest = -1;
  // An empty catalog or record must not pass for a completed campaign.
  bool allCompleted = count > 0;
  for (size_t i = 0; i < count; ++i) {
    if (records[i].unlocked) newest = int(i);
    allCompleted = allCompleted && records[i].completed;
  }
  if (allCompleted) {
    step.kind = CampaignStep::Kind::Complete;
    return step;
  }
  if (newest < 0) {
    step.reason = "no mission is unlocked";
    return step;
  }
  if (!records[size_t(newest)].completed) {
    step.kind = CampaignStep::Kind::Play;
    step.levelID = newest;
    return step;
  }

  // The newest unlocked mission is done: what holds the next one back?
  const int locked = newest + 1;
  step.lockedLevelID = size_t(locked) < count ? locked : -1;
  bool waitsForStars = false;
  if (step.lockedLevelID >= 0) {
    for (const UnlockLevelData& condition : levels[size_t(locked)]->unlockLevelDatas) {
      if (condition.unlockType != UnlockLevelData::UnlockType::Stars) continue;
      const bool placeDone = condition.levelType == LevelType::Mission && Completed(records, condition.levelId);
      // Skips conditions that more stars would not settle: the mission they name is not completed,
      // or the stars already suffice. With 10 owned and conditions of 12 and 15, starsNeeded
      // becomes 12.
      if (!placeDone || condition.stars <= owned) continue;
      // The smallest star count that would open it.
      if (!waitsForStars || condition.stars < step.starsNeeded) step.starsNeeded = condition.stars;
      waitsForStars = true;
    }
  }
  if (!waitsForStars) {
    step.reason = step.lockedLevelID >= 0 ? "Mission " + std::to_string(locked + 1) +
                                                " waits for a condition that no mission's stars can meet"
                                          : "every unlocked mission is completed and no mission follows them";
    return step;
  }
  // The strict comparison keeps the earliest of equals: stars of 3, 1, 2, 1 choose index 1.
  int fewest = -1;
  for (size_t i = 0; i < count; ++i)
    if (records[i].unlocked && records[i].stars < kMaxStars &&
        (fewest < 0 || records[i].stars < records[size_t(fewest)].stars))
      fewest = int(i);
  if (fewest < 0) {
    step.reason = "Mission " + std::to_string(locked + 1) + " needs " + std::to_string(step.starsNeeded) +
                  " stars and every mission played holds three";
    return step;
  }
  step.kind = CampaignStep::Kind::Play;
  step.levelID = fewest;
  return step;
}

}  // namespace Korvel
