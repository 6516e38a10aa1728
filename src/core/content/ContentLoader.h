#pragma once
// Reads the content folder:
//   game.json          GamePData
//   obstacles.json     ObstaclesData and each kind's scores
//   corporations.json  CorporationsData
//   contracts.json     ContractsData
//   sounds.json        the sound and music recipes (checked here; the sound bank renders them)
//   achievements.json  the achievement catalog (AchievementData)
//   expeditions.json   the expedition catalog (ExpeditionData, with its waves and contracts)
//   skins.json         the turret-skin catalog (TurretSkinPData)
//   gate.json          the launch gate's password, as a salted hash (AccessGateSettings)
//   missions/*.json    one LevelData per file, its waves inline
// and validates all of it. Every problem is listed (one line: file, JSON path, what is wrong);
// content with any problem must not be played.
#include <filesystem>

#include "core/content/Content.h"
#include "core/content/ContentFiles.h"
#include "core/content/ContentProblems.h"

namespace Korvel {

class ContentLoader {
 public:
  // True when everything was read without a problem. The stored mission scores are not compared
  // with what the waves yield (Check does that; --fix-scores needs content whose scores differ).
  static bool Load(const std::filesystem::path& folder, Content& out, ContentProblems& problems);
  // The same from texts in memory (no folder is touched).
  static bool LoadFiles(const ContentFiles& files, Content& out, ContentProblems& problems);
  // Content that loaded without a problem (`base`), with game.json and/or mission files replaced
  // or added by the texts in `changed`: only those are read, against the catalogs already in
  // `base`, and the rules between the missions and the catalogs are applied again. The problems
  // are those LoadFiles lists for the whole folder so changed; `out` shares what did not change
  // with `base`. Any other file in `changed` is a problem: the catalogs are read only by LoadFiles.
  static bool LoadChanged(const Content& base, const ContentFiles& changed, Content& out, ContentProblems& problems);
  // The folder's files that the loader reads: the catalogs above and every missions/*.json. A
  // file that cannot be read (or a folder in its place) is a problem and listed without text.
  static ContentFiles ReadFolder(const std::filesystem::path& folder, ContentProblems& problems);

  // Load, then the mission scores against what their waves can yield: everything the content
  // check reports, and what the game refuses to start on.
  static bool Check(const std::filesystem::path& folder, Content& out, ContentProblems& problems);

  // For the game's start: checks, and on any problem logs every line as an error followed by
  // "CONTENT HAS N PROBLEM(S); THE GAME CANNOT START" and returns false.
  static bool LoadForGame(const std::filesystem::path& folder, Content& out);

  // The folder the game reads: set from the command line or the build; "content" by default.
  static const std::filesystem::path& Folder();
  static void SetFolder(const std::filesystem::path& folder);

  static constexpr const char* kGameFile = "game.json";
  static constexpr const char* kObstaclesFile = "obstacles.json";
  static constexpr const char* kCorporationsFile = "corporations.json";
  static constexpr const char* kContractsFile = "contracts.json";
  static constexpr const char* kSoundsFile = "sounds.json";
  static constexpr const char* kAchievementsFile = "achievements.json";
  static constexpr const char* kExpeditionsFile = "expeditions.json";
  static constexpr const char* kSkinsFile = "skins.json";
  static constexpr const char* kGateFile = "gate.json";
  static constexpr const char* kMissionsFolder = "missions";
};

}  // namespace Korvel
