#pragma once
// Reads the content folder:
//   game.json          GamePData
//   obstacles.json     ObstaclesData and each kind's scores
//   corporations.json  CorporationsData
//   contracts.json     ContractsData
//   gate.json          the launch gate's password, as a salted hash (AccessGateSettings)
//   missions/*.json    one LevelData per file, its waves inline
// and validates all of it. Every problem is listed (one line: file, JSON path, what is wrong);
// content with any problem must not be played.
#include <filesystem>

#include "core/content/Content.h"
#include "core/content/ContentProblems.h"

namespace Korvel {

class ContentLoader {
 public:
  // True when everything was read without a problem.
  static bool Load(const std::filesystem::path& folder, Content& out, ContentProblems& problems);

  // For the game's start: loads, and on any problem logs every line as an error followed by
  // "CONTENT HAS N PROBLEM(S); THE GAME CANNOT START" and returns false.
  static bool LoadForGame(const std::filesystem::path& folder, Content& out);

  // The folder the game reads: set from the command line or the build; "content" by default.
  static const std::filesystem::path& Folder();
  static void SetFolder(const std::filesystem::path& folder);

  static constexpr const char* kGameFile = "game.json";
  static constexpr const char* kObstaclesFile = "obstacles.json";
  static constexpr const char* kCorporationsFile = "corporations.json";
  static constexpr const char* kContractsFile = "contracts.json";
  static constexpr const char* kGateFile = "gate.json";
  static constexpr const char* kMissionsFolder = "missions";
};

}  // namespace Korvel
