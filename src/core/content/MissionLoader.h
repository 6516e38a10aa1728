#pragma once
// Reads the mission catalog: one file per mission (waves inline), in file-name order, and checks
// that the levelIDs run 0, 1, 2, ... and that unlock conditions and follow-ups point at missions
// that exist.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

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

  // One mission file as read: its mission, or none when the file could not be read or gave no
  // usable levelID (its problems are listed).
  struct File {
    std::string file;
    std::shared_ptr<LevelData> level;
  };
  // One file's text (none: it could not be read, and that was reported).
  static File ReadFile(const std::string& file, const std::optional<std::string>& text, ContentProblems& problems);
  // The rules between missions over every mission file, in name order, and the catalog they make
  // (out.levelDatas and out.missionFiles, which must start empty).
  static void Assemble(const std::vector<File>& missions, const std::string& missionsFolder, Content& out,
                       ContentProblems& problems);
  // One mission file's document; `file` names it in problem lines. A levelID that could not be
  // read is left at -1.
  static LevelData Read(const nlohmann::json& doc, const std::string& file, ContentProblems& problems);
  // One obstacle group of a wave and one unlock condition, as missions and expeditions give them.
  static ObstacleProperty ReadGroup(JsonFieldReader& r);
  static UnlockLevelData ReadCondition(JsonFieldReader& r);
};

}  // namespace Korvel
