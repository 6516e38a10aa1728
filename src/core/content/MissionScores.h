#pragma once
// The reference scores of the mission catalog, computed from the obstacle kinds' kill scores: a
// kind that breaks yields its own score plus every piece of its debris set. A wave can yield the
// sum over its groups of number x yield of the kind; a mission the sum of its waves.
//
// The sums are taken in 64 bits (and held at the 64-bit limit rather than wrapping, whatever the
// inputs), so a catalog whose points add up past what a score holds is reported as such.
#include <cstdint>
#include <filesystem>
#include <map>

#include "core/content/Content.h"
#include "core/content/ContentProblems.h"

namespace Korvel {

class MissionScores {
 public:
  static int64_t KindYield(ObstacleName name, const std::map<ObstacleName, ObstacleScoreData>& scores);
  static int64_t WaveYield(const WaveData& wave, const std::map<ObstacleName, ObstacleScoreData>& scores);

  // A problem for every waveScore and levelScore that differs from what its waves can yield, or
  // whose yield does not fit a score (32 bits).
  static void Check(const Content& content, ContentProblems& problems);
  // Writes the computed scores into the mission files (and into `content`). Returns the number of
  // files changed; a file that cannot be written, or whose yields do not fit a score, is a
  // problem and stays as it was.
  static int Fix(const std::filesystem::path& folder, Content& content, ContentProblems& problems);
};

}  // namespace Korvel
