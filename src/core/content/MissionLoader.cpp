/*
 * Turns the mission files of one folder into a gap-free list in which position i holds levelID i,
 * and reports what breaks the rules on the way. LoadAll picks the files, ReadFile parses each
 * text, Read fills a LevelData from the document, and Assemble then compares the missions with
 * each other. A bad field does not stop the fields after it, nor a bad file the files after it, so
 * one run lists as many problems as it can in a single ContentProblems.
 */
#include "core/content/MissionLoader.h"

#include <map>
#include <memory>

#include "core/content/ContentLimits.h"
#include "core/content/JsonFieldReader.h"
#include "core/content/StrictJson.h"

namespace Korvel {

namespace {
using Need = JsonFieldReader::Need;
}  // namespace

ObstacleProperty MissionLoader::ReadGroup(JsonFieldReader& r) {
  ObstacleProperty p;
  r.Float("delay", p.delay, limits::kGroupDelay);
  r.SetEnumKind("obstacle name");
  r.Enum("obstacleName", p.obstacleName);
  r.Int("number", p.number, limits::kGroupNumber);
  r.Float("spawnDelay", p.spawnDelay, limits::kSpawnDelay);
  r.Curve("curve", p.curve, limits::kCurveTime, limits::kCurveValue, limits::kCurveTangent);
  r.Float("angle", p.angle, limits::kAngle);
  r.Float("speed", p.speed, limits::kSpeed);
  r.Vec3("torque", p.torque, limits::kTorque);
  return p;
}

UnlockLevelData MissionLoader::ReadCondition(JsonFieldReader& r) {
  UnlockLevelData c;
  r.SetEnumKind("level type");
  r.Enum("levelType", c.levelType);
  r.Int("levelId", c.levelId, limits::kLevelId);
  r.SetEnumKind("unlock type");
  r.Enum("unlockType", c.unlockType);
  // unlockType has to be read first, since it decides whether stars must be given. With another
  // unlock type the key is still asked for, so a file that carries it does not get it reported as
  // unknown.
  r.Int("stars", c.stars, limits::kStars,
        c.unlockType == UnlockLevelData::UnlockType::Stars ? Need::Required : Need::Optional);
  return c;
}

LevelData MissionLoader::Read(const nlohmann::json& doc, const std::string& file, ContentProblems& problems) {
  LevelData level;
  level.levelID = -1;  // stays so when the file gives no usable levelID
  JsonFieldReader r(doc, file, "", problems);
  r.Int("levelID", level.levelID, limits::kLevelId);
  r.Int("primeCredit", level.primeCredit, limits::kCredits);
  r.Int("starsCredit", level.starsCredit, limits::kCredits);
  r.Int("checkpointCredit", level.checkpointCredit, limits::kCredits);
  r.String("missionSprite", level.missionSprite, Need::Optional);
  r.Float("scoreRatio", level.scoreRatio, limits::kScoreRatio);
  const bool first = r.Float("firstStarPercentage", level.firstStarPercentage, limits::kStarFraction);
  const bool second = r.Float("secondStarPercentage", level.secondStarPercentage, limits::kStarFraction);
  // Compared only when both were read, as a default standing in for a missing one would give a
  // second, misleading problem. Equal fractions pass: 0.5 and 0.5 is accepted, 0.6 and 0.5 is not.
  if (first && second && level.firstStarPercentage > level.secondStarPercentage)
    problems.Add(file, r.PathOf("firstStarPercentage"), "must not be above secondStarPercentage");
  r.ForEachObject("unlockLevelDatas",
                  [&](JsonFieldReader& c, size_t) { level.unlockLevelDatas.push_back(ReadCondition(c)); });
  r.Int("levelScore", level.levelScore, limits::kStoredScore);
  r.Bool("hasCinematic", level.hasCinematic, Need::Optional);
  r.Int("cinematicID", level.cinematicID, limits::kCinematicId, level.hasCinematic ? Need::Required : Need::Optional);
  r.Bool("autoLoadLevel", level.autoLoadLevel, Need::Optional);
  const Need autoNeed = level.autoLoadLevel ? Need::Required : Need::Optional;
  r.SetEnumKind("level type");
  r.Enum("autoLevelType", level.autoLevelType, autoNeed);
  r.Int("autoLevelId", level.autoLevelId, limits::kLevelId, autoNeed);
  const bool hasWaves = r.ForEachObject("waveDatas", [&](JsonFieldReader& w, size_t) {
    WaveData wave;
    w.Int("waveScore", wave.waveScore, limits::kStoredScore);
    const bool hasGroups =
        w.ForEachObject("obstacles", [&](JsonFieldReader& g, size_t) { wave.obstacles.push_back(ReadGroup(g)); });
    // ForEachObject also returns true for an empty array, so emptiness is tested apart. hasGroups
    // guarantees that Array gives a list here and not null.
    if (hasGroups && w.Array("obstacles")->empty()) problems.Add(file, w.PathOf("obstacles"), "wave has no groups");
    level.waveDatas.push_back(std::move(wave));
  });
  // Counts the waves read, not the elements listed: a waveDatas of [5] holds no object, adds no
  // wave and is reported here too.
  if (hasWaves && level.waveDatas.empty()) problems.Add(file, "waveDatas", "mission has no waves");
  r.Finish();
  return level;
}

MissionLoader::File MissionLoader::ReadFile(const std::string& file, const std::optional<std::string>& text,
                                            ContentProblems& problems) {
  File read{file, nullptr};
  std::optional<nlohmann::json> doc;
  if (text) doc = StrictJson::Parse(*text, file, problems);
  // Without text, or with text that does not parse, the entry still goes back with its file name
  // and a null level: Assemble needs it for its file count and to know that an id may be missing.
  if (!doc) return read;
  auto level = std::make_shared<LevelData>(Read(*doc, file, problems));
  if (level->levelID >= 0) read.level = std::move(level);
  return read;
}

void MissionLoader::LoadAll(const ContentFiles& files, const std::string& missionsFolder, Content& out,
                            ContentProblems& problems) {
  // The map keeps the files in name order.
  const std::string prefix = missionsFolder + "/";
  std::vector<File> missions;
  // Names that share a prefix are neighbours in the ordered map, so the walk starts at the first
  // name not below it and stops at the first without it. The slash keeps a folder "missions2" out
  // when missionsFolder is "missions".
  for (auto it = files.lower_bound(prefix); it != files.end() && it->first.rfind(prefix, 0) == 0; ++it)
    missions.push_back(ReadFile(it->first, it->second, problems));
  Assemble(missions, missionsFolder, out, problems);
}

void MissionLoader::Assemble(const std::vector<File>& missions, const std::string& missionsFolder, Content& out,
                             ContentProblems& problems) {
  const int fileCount = int(missions.size());
  bool everyIdKnown = true;
  std::map<int, const File*> byId;
  for (const File& mission : missions) {
    if (!mission.level) {
      everyIdKnown = false;
      continue;
    }
    // emplace keeps the entry already there, so of two files with the same levelID the first in
    // name order wins; the other is reported and takes no part in the checks below.
    auto [at, added] = byId.emplace(mission.level->levelID, &mission);
    if (!added)
      problems.Add(mission.file, "levelID",
                   "levelID " + std::to_string(mission.level->levelID) + " is already used by " + at->second->file);
  }
  if (fileCount == 0) {
    problems.Add(missionsFolder, "", "no mission files (*.json)");
    return;
  }

  // Every id from 0 up must be given once. A mission whose file or levelID could not be read may
  // well be the one missing: the gap is then not reported, its own problem says enough.
  int next = 0;
  // With ids 0, 1 and 3 the third step finds id 3 where next is 2, reports the gap and stops: the
  // catalog gets missions 0 and 1 only. Breaking off keeps the index in levelDatas equal to the
  // levelID, and missionFiles in step with it.
  for (auto& [id, mission] : byId) {
    if (id != next) {
      if (everyIdKnown)
        problems.Add(mission->file, "levelID",
                     "levelID " + std::to_string(id) + " leaves a gap: no mission has levelID " + std::to_string(next));
      break;
    }
    out.levelDatas.push_back(mission->level);
    out.missionFiles.push_back(mission->file);
    ++next;
  }

  // Unlock conditions and follow-ups must point at missions that exist: with ids 0, 1, 2, ...
  // that is below the number of mission files, whether or not every file could be read.
  // Expedition indices can only be checked against the expedition catalog, which is read
  // elsewhere.
  const int count = fileCount;
  // Runs over byId and not over out.levelDatas, so missions behind a gap have their references
  // checked as well.
  for (const auto& [id, mission] : byId) {
    const LevelData& level = *mission->level;
    const std::string& file = mission->file;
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
    if (id > 0 && level.unlockLevelDatas.empty())
      problems.Add(file, "unlockLevelDatas", "no unlock condition: the mission could never be played");
    if (level.autoLoadLevel && level.autoLevelType == LevelType::Mission && level.autoLevelId >= count)
      problems.Add(file, "autoLevelId", "mission " + std::to_string(level.autoLevelId) + " does not exist");
  }
}

}  // namespace Korvel
