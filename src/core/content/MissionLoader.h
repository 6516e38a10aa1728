#pragma once
// Reads the mission catalog: one file per mission (waves inline), in file-name order, and checks
// that the levelIDs run 0, 1, 2, ... and that unlock conditions and follow-ups point at missions
// that exist.
#include <nlohmann/json.hpp>
#include <string>

#include "core/content/Content.h"
#include "core/content/ContentFiles.h"
#include "core/content/ContentProblems.h"

namespace Korvel {

class JsonFieldReader;

class MissionLoader {
 public:
  // The mission files are the entries of `files` under "missionsFolder/".
  static void LoadAll(const ContentFiles& files, const std::string& missionsFolder, Content& out,
                      ContentProblems& problems);
  // One mission file's document; `file` names it in problem lines. A levelID that could not be
  // read is left at -1.
  static LevelData Read(const nlohmann::json& doc, const std::string& file, ContentProblems& problems);
  // One obstacle group of a wave and one unlock condition, as missions and expeditions give them.
  static ObstacleProperty ReadGroup(JsonFieldReader& r);
  static UnlockLevelData ReadCondition(JsonFieldReader& r);
};

}  // namespace Korvel
