#include "core/content/StarGates.h"

#include <algorithm>
#include <climits>

namespace Korvel {

namespace {
constexpr int kBestStarsPerMission = 3;
constexpr int kTwoStars = 2;

// Whether `condition` can be met when the missions marked in `open` (the gated one not among them)
// are all completed with `stars` stars in total.
bool Meets(const UnlockLevelData& condition, const std::vector<bool>& open, int stars) {
  if (condition.levelType == LevelType::Expedition)
    return condition.unlockType != UnlockLevelData::UnlockType::Stars || condition.stars <= stars;
  if (condition.levelType != LevelType::Mission) return false;
  if (condition.levelId < 0 || condition.levelId >= int(open.size()) || !open[size_t(condition.levelId)]) return false;
  return condition.unlockType == UnlockLevelData::UnlockType::Complete || condition.stars <= stars;
}
}  // namespace

std::vector<StarGate> CheckStarGates(const std::vector<std::shared_ptr<LevelData>>& levels) {
  const size_t n = levels.size();
  std::vector<bool> open(n, false);
  if (n > 0) open[0] = true;
  // Open missions one pass at a time until nothing more opens, each pass judged on the missions
  // open before it: a mission counts towards the stars of the others from the pass after the one
  // that opened it, so each gate is judged on the stars of what opens without it.
  std::vector<int> openedWith(n, 0);  // missions open when it opened
  for (bool changed = true; changed;) {
    changed = false;
    const std::vector<bool> before = open;
    const int count = int(std::count(before.begin(), before.end(), true));
    for (size_t i = 1; i < n; ++i) {
      if (open[i] || !levels[i]) continue;
      for (const UnlockLevelData& c : levels[i]->unlockLevelDatas)
        if (Meets(c, before, count * kBestStarsPerMission)) {
          open[i] = true;
          openedWith[i] = count;
          changed = true;
          break;
        }
    }
  }
  const int everOpen = int(std::count(open.begin(), open.end(), true));

  std::vector<StarGate> gates;
  for (size_t i = 1; i < n; ++i) {
    StarGate gate;
    gate.levelID = int(i);
    gate.reachable = open[i];
    const int before = open[i] ? openedWith[i] : everOpen;
    gate.bestStars = before * kBestStarsPerMission;
    gate.twoStarPlayer = before * kTwoStars;
    const std::vector<UnlockLevelData> conditions =
        levels[i] ? levels[i]->unlockLevelDatas : std::vector<UnlockLevelData>{};
    int lowest = INT_MAX;
    for (const UnlockLevelData& c : conditions)
      if (c.unlockType == UnlockLevelData::UnlockType::Stars && Meets(c, open, INT_MAX))
        lowest = std::min(lowest, c.stars);
    gate.starsNeeded = lowest == INT_MAX ? -1 : lowest;
    if (!gate.reachable) {
      const std::string name = "Mission " + std::to_string(i + 1);
      if (conditions.empty())
        gate.problem = name + " has no unlock condition";
      else if (gate.starsNeeded >= 0)
        gate.problem = name + " needs " + std::to_string(gate.starsNeeded) + " stars, and the " +
                       std::to_string(before) + " mission(s) open before it yield at most " +
                       std::to_string(gate.bestStars);
      else
        gate.problem = name + " waits for a mission that never opens";
    }
    gates.push_back(gate);
  }
  return gates;
}

}  // namespace Korvel
