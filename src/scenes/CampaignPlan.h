#pragma once
// What a player going through the campaign plays next, from the catalog and the player's record:
// the newest unlocked mission while it is not yet completed; once it is, and the mission after it
// waits for more stars than the player holds, the mission with the fewest stars (the earliest of
// equals: the easiest to better). The campaign is complete when every mission is; it is stuck when
// the next mission waits for something more play cannot bring (every mission already at three
// stars, or a condition no mission meets).
#include <memory>
#include <string>
#include <vector>

#include "core/LevelData.h"
#include "core/PlayerData.h"

namespace Korvel {

struct CampaignStep {
  enum class Kind { Play, Complete, Stuck };
  Kind kind = Kind::Stuck;
  int levelID = -1;  // Play: the mission to play
  // The mission after the newest unlocked one, when it is locked (-1 otherwise), and what its
  // star condition asks against what the player holds (0 when it asks no stars).
  int lockedLevelID = -1;
  int starsNeeded = 0;
  int starsOwned = 0;
  std::string reason;  // Stuck: why, in words
};

inline constexpr int kMaxStars = 3;

CampaignStep NextCampaignStep(const std::vector<std::shared_ptr<LevelData>>& levels,
                              const std::vector<PlayerData::PlayerLevelData>& records);

}  // namespace Korvel
