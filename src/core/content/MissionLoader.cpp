#include "core/content/MissionLoader.h"

#include <algorithm>
#include <map>

#include "core/content/JsonFieldReader.h"
#include "core/content/StrictJson.h"

namespace Korvel {

namespace {
using Need = JsonFieldReader::Need;

ObstacleProperty ReadGroup(JsonFieldReader& r) {
  ObstacleProperty p;
  r.Float("delay", p.delay, Need::Required, 0);
  r.SetEnumKind("obstacle name");
  r.Enum("obstacleName", p.obstacleName);
  r.Int("number", p.number, Need::Required, 0);
  r.Float("spawnDelay", p.spawnDelay, Need::Required, 0);
  r.Curve("curve", p.curve);
  r.Float("angle", p.angle);
  r.Float("speed", p.speed, Need::Required, 0);
  r.Vec3("torque", p.torque);
  return p;
}

UnlockLevelData ReadCondition(JsonFieldReader& r) {
  UnlockLevelData c;
  r.SetEnumKind("level type");
  r.Enum("levelType", c.levelType);
  r.Int("levelId", c.levelId, Need::Required, 0);
  r.SetEnumKind("unlock type");
  r.Enum("unlockType", c.unlockType);
  r.Int("stars", c.stars, c.unlockType == UnlockLevelData::UnlockType::Stars ? Need::Required : Need::Optional, 0);
  return c;
}
}  // namespace

LevelData MissionLoader::Read(const nlohmann::json& doc, const std::string& file, ContentProblems& problems) {
  LevelData level;
  JsonFieldReader r(doc, file, "", problems);
  r.Int("levelID", level.levelID, Need::Required, 0);
  r.Int("primeCredit", level.primeCredit, Need::Required, 0);
  r.Int("starsCredit", level.starsCredit, Need::Required, 0);
  r.Int("checkpointCredit", level.checkpointCredit, Need::Required, 0);
  r.String("missionSprite", level.missionSprite, Need::Optional);
  r.Float("scoreRatio", level.scoreRatio, Need::Required, 0);
  r.Float("firstStarPercentage", level.firstStarPercentage, Need::Required, 0, 1);
  r.Float("secondStarPercentage", level.secondStarPercentage, Need::Required, 0, 1);
  if (level.firstStarPercentage > level.secondStarPercentage)
    problems.Add(file, r.PathOf("firstStarPercentage"), "must not be above secondStarPercentage");
  r.ForEachObject("unlockLevelDatas",
                  [&](JsonFieldReader& c, size_t) { level.unlockLevelDatas.push_back(ReadCondition(c)); });
  r.Int("levelScore", level.levelScore, Need::Required, 0);
  r.Bool("hasCinematic", level.hasCinematic, Need::Optional);
  r.Int("cinematicID", level.cinematicID, level.hasCinematic ? Need::Required : Need::Optional, 0);
  r.Bool("autoLoadLevel", level.autoLoadLevel, Need::Optional);
  const Need autoNeed = level.autoLoadLevel ? Need::Required : Need::Optional;
  r.SetEnumKind("level type");
  r.Enum("autoLevelType", level.autoLevelType, autoNeed);
  r.Int("autoLevelId", level.autoLevelId, autoNeed, 0);
  const bool hasWaves = r.ForEachObject("waveDatas", [&](JsonFieldReader& w, size_t) {
    WaveData wave;
    w.Int("waveScore", wave.waveScore, Need::Required, 0);
    const bool hasGroups =
        w.ForEachObject("obstacles", [&](JsonFieldReader& g, size_t) { wave.obstacles.push_back(ReadGroup(g)); });
    if (hasGroups && w.Array("obstacles")->empty()) problems.Add(file, w.PathOf("obstacles"), "wave has no groups");
    level.waveDatas.push_back(std::move(wave));
  });
  if (hasWaves && level.waveDatas.empty()) problems.Add(file, "waveDatas", "mission has no waves");
  r.Finish();
  return level;
}

void MissionLoader::LoadAll(const std::filesystem::path& folder, const std::string& missionsFolder, Content& out,
                            ContentProblems& problems) {
  const std::filesystem::path dir = folder / missionsFolder;
  std::vector<std::string> files;
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec))
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
      if (entry.is_regular_file() && entry.path().extension() == ".json")
        files.push_back(missionsFolder + "/" + entry.path().filename().string());
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    problems.Add(missionsFolder, "", "no mission files (*.json)");
    return;
  }

  // Missions by levelID; every id from 0 up must be given once.
  std::map<int, std::pair<std::shared_ptr<LevelData>, std::string>> byId;
  for (const std::string& file : files) {
    auto doc = StrictJson::Read(folder / file, file, problems);
    if (!doc) continue;
    auto level = std::make_shared<LevelData>(Read(*doc, file, problems));
    auto [it, added] = byId.emplace(level->levelID, std::make_pair(level, file));
    if (!added)
      problems.Add(file, "levelID", "levelID " + std::to_string(level->levelID) + " is already used by " + it->second.second);
  }
  int next = 0;
  for (auto& [id, entry] : byId) {
    if (id != next) {
      problems.Add(entry.second, "levelID",
                   "levelID " + std::to_string(id) + " leaves a gap: no mission has levelID " + std::to_string(next));
      break;
    }
    out.levelDatas.push_back(entry.first);
    out.missionFiles.push_back(entry.second);
    ++next;
  }

  // Unlock conditions and follow-ups must point at missions that exist. Expedition indices can
  // only be checked against the expedition catalog, which is read elsewhere.
  const int count = int(out.levelDatas.size());
  for (size_t m = 0; m < out.levelDatas.size(); ++m) {
    const LevelData& level = *out.levelDatas[m];
    const std::string& file = out.missionFiles[m];
    for (size_t i = 0; i < level.unlockLevelDatas.size(); ++i) {
      const UnlockLevelData& c = level.unlockLevelDatas[i];
      if (c.levelType == LevelType::Mission && c.levelId >= count)
        problems.Add(file, "unlockLevelDatas[" + std::to_string(i) + "].levelId",
                     "mission " + std::to_string(c.levelId) + " does not exist (there are " + std::to_string(count) +
                         " missions)");
      if (c.levelType == LevelType::Mission && c.levelId == level.levelID)
        problems.Add(file, "unlockLevelDatas[" + std::to_string(i) + "].levelId",
                     "a mission cannot be unlocked by completing itself");
    }
    if (m > 0 && level.unlockLevelDatas.empty())
      problems.Add(file, "unlockLevelDatas", "no unlock condition: the mission could never be played");
    if (level.autoLoadLevel && level.autoLevelType == LevelType::Mission && level.autoLevelId >= count)
      problems.Add(file, "autoLevelId", "mission " + std::to_string(level.autoLevelId) + " does not exist");
  }
}

}  // namespace Korvel
