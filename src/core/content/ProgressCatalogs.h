#pragma once
// Readers of the catalogs the player's progress follows beside the missions: achievements,
// expeditions (waves and contracts), turret skins; and the launch gate's settings. Each reports
// every problem (file, JSON path, what is wrong), as the other catalog readers do.
//
//   achievements.json  {"achievementDatas": [{id, targetProgress, credits, title, description}]}
//   expeditions.json   {"expeditionDatas": [{id, title, succeedWaveCount, expeditionIcon,
//                        unlockLevelDatas, inDevelopment, waves: [{difficulty, credits,
//                        wave: {obstacles}}], contracts: [{corporationName, contractType,
//                        credits, corporationPoints, minCP, maxCP, score | time}]}]}
//   skins.json         {"turretSkinDatas": [{id, price, consumablePrice, order, title,
//                        description, cannonTexture, protectionTexture, pivotTexture,
//                        baseTexture, protectionEmissiveColor, corporationName}]}
//   gate.json          {passwordSalt, passwordHash, iterations}
#include <nlohmann/json.hpp>

#include "core/content/Content.h"
#include "core/content/ContentProblems.h"

namespace Korvel {

class ProgressCatalogs {
 public:
  static void ReadAchievements(const nlohmann::json& doc, Content& out, ContentProblems& problems);
  // Needs the obstacle kinds' scores read first: each wave's score is computed from them.
  static void ReadExpeditions(const nlohmann::json& doc, Content& out, ContentProblems& problems);
  static void ReadSkins(const nlohmann::json& doc, Content& out, ContentProblems& problems);
  static void ReadGate(const nlohmann::json& doc, AccessGateSettings& out, ContentProblems& problems);

  // Once the missions and expeditions are read: every condition or follow-up that names an
  // expedition, and every expedition condition that names a mission, points at one that exists.
  // `missionFiles` is the number of mission files, read or not (the missions' ids run 0, 1, …).
  static void CheckReferences(const Content& content, int missionFiles, ContentProblems& problems);
};

}  // namespace Korvel
