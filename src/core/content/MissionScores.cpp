#include "core/content/MissionScores.h"

#include <fstream>
#include <sstream>
#include <string>

#include "core/content/CatalogJsonWriter.h"
#include "engine/io/SafeFile.h"

namespace Korvel {

int MissionScores::KindYield(ObstacleName name, const std::map<ObstacleName, ObstacleScoreData>& scores) {
  auto it = scores.find(name);
  if (it == scores.end()) return 0;
  const ObstacleScoreData& kind = it->second;
  int total = kind.debrisPieces > 0 ? kind.score * kind.debrisPieces : kind.score;
  // The loader refuses a debris set that breaks again, so this goes one level down at most.
  if (kind.debrisName && *kind.debrisName != name) {
    auto debris = scores.find(*kind.debrisName);
    if (debris != scores.end() && !debris->second.debrisName) total += KindYield(*kind.debrisName, scores);
  }
  return total;
}

int MissionScores::WaveYield(const WaveData& wave, const std::map<ObstacleName, ObstacleScoreData>& scores) {
  int total = 0;
  for (const ObstacleProperty& group : wave.obstacles) total += group.number * KindYield(group.obstacleName, scores);
  return total;
}

void MissionScores::Check(const Content& content, ContentProblems& problems) {
  for (size_t m = 0; m < content.levelDatas.size(); ++m) {
    const LevelData& level = *content.levelDatas[m];
    const std::string& file = content.missionFiles[m];
    int levelTotal = 0;
    for (size_t w = 0; w < level.waveDatas.size(); ++w) {
      int yield = WaveYield(level.waveDatas[w], content.obstacleScores);
      levelTotal += yield;
      if (yield != level.waveDatas[w].waveScore)
        problems.Add(file, "waveDatas[" + std::to_string(w) + "].waveScore",
                     "is " + std::to_string(level.waveDatas[w].waveScore) + " but the wave can yield " +
                         std::to_string(yield) + " (korvel content check --fix-scores writes it)");
    }
    if (levelTotal != level.levelScore)
      problems.Add(file, "levelScore",
                   "is " + std::to_string(level.levelScore) + " but the waves can yield " + std::to_string(levelTotal) +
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
    if (!ordered.is_object() || !ordered["waveDatas"].is_array() ||
        ordered["waveDatas"].size() != level.waveDatas.size()) {
      problems.Add(file, "", "changed while its scores were computed; not written");
      continue;
    }
    bool differs = false;
    int levelTotal = 0;
    for (size_t w = 0; w < level.waveDatas.size(); ++w) {
      int yield = WaveYield(level.waveDatas[w], content.obstacleScores);
      levelTotal += yield;
      differs |= yield != level.waveDatas[w].waveScore;
      level.waveDatas[w].waveScore = yield;
      ordered["waveDatas"][w]["waveScore"] = yield;
    }
    differs |= levelTotal != level.levelScore;
    level.levelScore = levelTotal;
    ordered["levelScore"] = levelTotal;
    if (!differs) continue;
    const std::string text = CatalogJsonWriter::Write(ordered);
    std::string error;
    if (!engine::io::SafeFile::Write(folder / file,
                                     std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                                     error)) {
      problems.Add(file, "", "cannot write the scores: " + error);
      continue;
    }
    ++changed;
  }
  return changed;
}

}  // namespace Korvel
