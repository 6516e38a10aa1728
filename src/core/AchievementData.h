#pragma once
// One achievement of the catalog: its number, the progress that unlocks it, the credits it pays
// and what the dashboard shows. Read-only at run time. (The player's progress on it is
// PlayerData::AchievementData, at the same index.)
#include <string>

namespace Korvel {

struct AchievementData {
  int id = 0;  // 0 to 9: key of the manager's lookup and index of the player's entry
  float targetProgress = 0;
  int credits = 0;
  std::string title;
  std::string description;

  int Id() const { return id; }
  float TargetProgress() const { return targetProgress; }
  int Credits() const { return credits; }
  const std::string& Title() const { return title; }
  const std::string& Description() const { return description; }
};

}  // namespace Korvel
