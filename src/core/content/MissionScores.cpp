/*
 * Computes what the obstacles of each wave and mission are worth and holds the stored scores
 * against it. KindYield feeds WaveYield, and YieldsOf collects the waves and their sum for Check,
 * which only reports, and for Fix, which writes. Both need obstacleScores to be loaded, since a
 * kind missing there counts as 0, and both pair levelDatas[m] with missionFiles[m]. Sums stay in
 * 64 bits until fit shows that an int can hold them.
 */
#include "core/content/MissionScores.h"

#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/content/CatalogJsonWriter.h"
#include "engine/io/SafeFile.h"

namespace Korvel {

namespace {
// Saturating 64-bit arithmetic: no catalog, however absurd, can make the sums wrap.
int64_t Add(int64_t a, int64_t b) {
  int64_t r;
  // Two terms of unlike sign cannot overflow, so the sign of a alone tells which limit was passed.
  if (__builtin_add_overflow(a, b, &r)) return a > 0 ? INT64_MAX : INT64_MIN;
  return r;
}
int64_t Multiply(int64_t a, int64_t b) {
  int64_t r;
  // An overflowing product has no zero factor, so like signs mean the upper limit and unlike signs
  // the lower one.
  if (__builtin_mul_overflow(a, b, &r)) return (a > 0) == (b > 0) ? INT64_MAX : INT64_MIN;
  return r;
}

bool FitsAScore(int64_t yield) { return yield >= INT_MIN && yield <= INT_MAX; }

std::string TooLarge(const char* what, int64_t yield) {
  return std::string(what) + " " + std::to_string(yield) + " points, more than a score can hold (" +
         std::to_string(INT_MAX) + ")";
}

// What a mission's waves can yield, and whether all of it fits a score.
struct Yields {
  std::vector<int64_t> waves;
  int64_t level = 0;
  bool fit = true;
};

Yields YieldsOf(const LevelData& level, const std::map<ObstacleName, ObstacleScoreData>& scores) {
  Yields y;
  for (const WaveData& wave : level.waveDatas) {
    y.waves.push_back(MissionScores::WaveYield(wave, scores));
    y.level = Add(y.level, y.waves.back());
    y.fit = y.fit && FitsAScore(y.waves.back());
  }
  // The sum is tested as well as the waves: two waves of 1500000000 points each fit a score, but
  // their 3000000000 together do not.
  y.fit = y.fit && FitsAScore(y.level);
  return y;
}

void ReportTooLarge(const Yields& y, const std::string& file, ContentProblems& problems) {
  for (size_t w = 0; w < y.waves.size(); ++w)
    if (!FitsAScore(y.waves[w]))
      problems.Add(file, "waveDatas[" + std::to_string(w) + "].waveScore", TooLarge("the wave can yield", y.waves[w]));
  if (!FitsAScore(y.level)) problems.Add(file, "levelScore", TooLarge("the waves can yield", y.level));
}
}  // namespace

int64_t MissionScores::KindYield(ObstacleName name, const std::map<ObstacleName, ObstacleScoreData>& scores) {
  auto it = scores.find(name);
  if (it == scores.end()) return 0;
  const ObstacleScoreData& kind = it->second;
  // debrisPieces belongs to a debris set and multiplies that set's own score. A kind with score 50
  // whose debrisName leads to a set of 4 pieces at 10 yields 50 + 4 x 10 = 90.
  int64_t total = kind.debrisPieces > 0 ? Multiply(kind.score, kind.debrisPieces) : kind.score;
  // The loader refuses a debris set that breaks again, so this goes one level down at most.
  if (kind.debrisName && *kind.debrisName != name) {
    auto debris = scores.find(*kind.debrisName);
    if (debris != scores.end() && !debris->second.debrisName) total = Add(total, KindYield(*kind.debrisName, scores));
  }
  return total;
}

int64_t MissionScores::WaveYield(const WaveData& wave, const std::map<ObstacleName, ObstacleScoreData>& scores) {
  int64_t total = 0;
  for (const ObstacleProperty& group : wave.obstacles)
    total = Add(total, Multiply(group.number, KindYield(group.obstacleName, scores)));
  return total;
}

void MissionScores::Check(const Content& content, ContentProblems& problems) {
  for (size_t m = 0; m < content.levelDatas.size(); ++m) {
    const LevelData& level = *content.levelDatas[m];
    const std::string& file = content.missionFiles[m];
    const Yields y = YieldsOf(level, content.obstacleScores);
    // Yields that do not fit are reported alone: comparing them with the stored scores would point
    // to --fix-scores, which refuses such a file as well.
    if (!y.fit) {
      ReportTooLarge(y, file, problems);
      continue;
    }
    for (size_t w = 0; w < level.waveDatas.size(); ++w)
      if (y.waves[w] != level.waveDatas[w].waveScore)
        problems.Add(file, "waveDatas[" + std::to_string(w) + "].waveScore",
                     "is " + std::to_string(level.waveDatas[w].waveScore) + " but the wave can yield " +
                         std::to_string(y.waves[w]) + " (korvel content check --fix-scores writes it)");
    if (y.level != level.levelScore)
      problems.Add(file, "levelScore",
                   "is " + std::to_string(level.levelScore) + " but the waves can yield " + std::to_string(y.level) +
                       " (korvel content check --fix-scores writes it)");
  }
}

int MissionScores::Fix(const std::filesystem::path& folder, Content& content, ContentProblems& problems) {
  int changed = 0;
  for (size_t m = 0; m < content.levelDatas.size(); ++m) {
    LevelData& level = *content.levelDatas[m];
    const std::string& file = content.missionFiles[m];
    // Read again keeping the authored key order (the loader has already checked the file).
    std::ifstream in(folder / file, std::ios::binary);
    std::ostringstream source;
    source << in.rdbuf();
    nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(source.str(), nullptr, false);
    // A failed parse gives a discarded value instead of an exception, and is_object() turns it
    // away before operator[] is applied; a file that cannot be opened yields empty text and ends
    // here too. The wave count must match because the scores are written to the waves by position.
    if (!ordered.is_object() || !ordered["waveDatas"].is_array() ||
        ordered["waveDatas"].size() != level.waveDatas.size()) {
      problems.Add(file, "", "changed while its scores were computed; not written");
      continue;
    }
    const Yields y = YieldsOf(level, content.obstacleScores);
    if (!y.fit) {
      ReportTooLarge(y, file, problems);
      continue;
    }
    bool differs = false;
    for (size_t w = 0; w < level.waveDatas.size(); ++w) {
      // The casts to int lose nothing, since y.fit has been checked above. Each score is compared
      // before it is overwritten, otherwise differs would stay false.
      const int yield = int(y.waves[w]);
      differs |= yield != level.waveDatas[w].waveScore;
      level.waveDatas[w].waveScore = yield;
      ordered["waveDatas"][w]["waveScore"] = yield;
    }
    differs |= y.level != level.levelScore;
    level.levelScore = int(y.level);
    ordered["levelScore"] = level.levelScore;
    // A file whose scores are already right is not rewritten, so its layout stays and it is not
    // counted.
    if (!differs) continue;
    const std::string text = CatalogJsonWriter::Write(ordered);
    std::string error;
    if (!engine::io::SafeFile::Write(
            folder / file, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
            error)) {
      problems.Add(file, "", "cannot write the scores: " + error);
      continue;
    }
    ++changed;
  }
  return changed;
}

}  // namespace Korvel
