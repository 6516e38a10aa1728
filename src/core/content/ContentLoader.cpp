#include "core/content/ContentLoader.h"

#include "core/content/CatalogKeys.h"
#include "core/content/JsonFieldReader.h"
#include "core/content/MissionLoader.h"
#include "core/content/StrictJson.h"
#include "engine/crypto/Sha256.h"
#include "engine/log/Log.h"

namespace Korvel {

namespace {
using Need = JsonFieldReader::Need;

std::filesystem::path& FolderSetting() {
  static std::filesystem::path folder = "content";
  return folder;
}

void ReadGame(const nlohmann::json& doc, GamePData& out, ContentProblems& problems) {
  JsonFieldReader r(doc, ContentLoader::kGameFile, "", problems);
  r.Int("playerDataVersion", out.playerDataVersion, Need::Required, 0);
  r.Bool("premiumVersion", out.premiumVersion);
  r.Finish();
}

void ReadObstacles(const nlohmann::json& doc, Content& out, ContentProblems& problems) {
  const std::string file = ContentLoader::kObstaclesFile;
  JsonFieldReader r(doc, file, "", problems);
  CatalogKeys<ObstacleName> keys(file, "obstacleDatas", problems);
  const bool listed = r.ForEachObject("obstacleDatas", [&](JsonFieldReader& e, size_t) {
    ObstaclesData::ObstacleData data;
    ObstacleScoreData score;
    e.SetEnumKind("obstacle name");
    bool named = e.Enum("obstacleName", data.obstacleName);
    e.SetEnumKind("rotation type");
    e.Enum("rotationType", data.rotationType);
    e.Float("obstacleSize", data.obstacleSize, Need::Required, 0);
    e.Int("score", score.score, Need::Required, 0);
    e.Int("forceDisableScore", score.forceDisableScore, Need::Optional, 0);
    ObstacleName debris{};
    e.SetEnumKind("obstacle name");
    if (e.Enum("debrisName", debris, Need::Optional)) score.debrisName = debris;
    e.Int("debrisPieces", score.debrisPieces, Need::Optional, 1);
    if (score.debrisName && score.debrisPieces > 0)
      problems.Add(file, e.PathOf("debrisName"), "a debris set cannot break into another debris set");
    if (named && keys.Add(data.obstacleName, e.PathOf("obstacleName"))) {
      out.obstaclesData->obstacleDatas.push_back(data);
      out.obstacleScores[data.obstacleName] = score;
    }
  });
  r.Finish();
  if (!listed) return;
  keys.RequireAll();
  // A breaking kind must name a kind that is a debris set.
  for (const auto& data : out.obstaclesData->obstacleDatas) {
    const auto& score = out.obstacleScores[data.obstacleName];
    if (!score.debrisName) continue;
    auto it = out.obstacleScores.find(*score.debrisName);
    if (it != out.obstacleScores.end() && it->second.debrisPieces == 0)
      problems.Add(file, "obstacleDatas",
                   EnumName(data.obstacleName) + " breaks into " + EnumName(*score.debrisName) +
                       ", which has no debrisPieces");
  }
}

void ReadCorporations(const nlohmann::json& doc, CorporationsData& out, ContentProblems& problems) {
  const std::string file = ContentLoader::kCorporationsFile;
  JsonFieldReader r(doc, file, "", problems);
  CatalogKeys<CorporationName> keys(file, "corporationDatas", problems);
  std::map<int, std::string> ids;
  const bool listed = r.ForEachObject("corporationDatas", [&](JsonFieldReader& e, size_t) {
    CorporationsData::CorporationData data;
    e.SetEnumKind("corporation name");
    bool named = e.Enum("corporationName", data.corporationName);
    bool hasId = e.Int("id", data.id, Need::Required, 0, EnumCount<CorporationName>() - 1);
    e.String("title", data.title);
    e.String("corporationSprite", data.corporationSprite, Need::Optional);
    e.Color("corporationColor", data.corporationColor, Need::Optional);
    e.Int("maxCP", data.maxCP, Need::Optional, 1);
    if (hasId && !ids.emplace(data.id, e.PathOf("id")).second)
      problems.Add(file, e.PathOf("id"), "id " + std::to_string(data.id) + " is already used at " + ids[data.id]);
    if (named && keys.Add(data.corporationName, e.PathOf("corporationName")))
      out.corporationDatas.push_back(data);
  });
  r.Finish();
  if (listed) keys.RequireAll();
}

void ReadContracts(const nlohmann::json& doc, ContractsData& out, ContentProblems& problems) {
  const std::string file = ContentLoader::kContractsFile;
  JsonFieldReader r(doc, file, "", problems);
  r.Int("contractWaitDuration", out.contractWaitDuration, Need::Required, 0);
  CatalogKeys<ContractType> keys(file, "contractDatas", problems);
  const bool listed = r.ForEachObject("contractDatas", [&](JsonFieldReader& e, size_t) {
    ContractsData::ContractData data;
    e.SetEnumKind("contract type");
    bool named = e.Enum("contractType", data.contractType);
    e.String("description", data.description);
    e.String("contractSprite", data.contractSprite, Need::Optional);
    if (const nlohmann::json* list = e.Array("obstaclesToAdd"))
      for (size_t i = 0; i < list->size(); ++i)
        if (auto name = JsonFieldReader::EnumValue<ObstacleName>((*list)[i], e.PathOf("obstaclesToAdd", i), problems,
                                                                  file, "obstacle name"))
          data.obstaclesToAdd.push_back(*name);
    if (named && keys.Add(data.contractType, e.PathOf("contractType"))) out.contractDatas.push_back(data);
  });
  r.Finish();
  if (listed) keys.RequireAll();
}
void ReadGate(const nlohmann::json& doc, AccessGateSettings& out, ContentProblems& problems) {
  const std::string file = ContentLoader::kGateFile;
  JsonFieldReader r(doc, file, "", problems);
  // Hex bytes; the hash is a PBKDF2-HMAC-SHA-256 output, the salt long enough to be unique.
  auto hex = [&](const char* key, std::vector<uint8_t>& bytes, size_t minBytes, size_t maxBytes) {
    std::string text;
    if (!r.String(key, text)) return;
    if (!engine::crypto::FromHex(text, bytes) || bytes.size() < minBytes || bytes.size() > maxBytes)
      problems.Add(file, r.PathOf(key),
                   minBytes == maxBytes ? "must be " + std::to_string(minBytes) + " bytes in hex"
                                        : "must be " + std::to_string(minBytes) + " to " + std::to_string(maxBytes) +
                                              " bytes in hex");
  };
  hex("passwordSalt", out.passwordSalt, AccessGateSettings::kMinSaltBytes, 64);
  hex("passwordHash", out.passwordHash, AccessGateSettings::kHashBytes, AccessGateSettings::kHashBytes);
  int iterations = 0;
  if (r.Int("iterations", iterations, Need::Required, 1000, 10'000'000)) out.iterations = uint32_t(iterations);
  r.Finish();
}
}  // namespace

bool ContentLoader::Load(const std::filesystem::path& folder, Content& out, ContentProblems& problems) {
  const size_t before = problems.size();
  out = Content{};
  if (!std::filesystem::is_directory(folder)) {
    problems.Add(folder.string(), "", "is not a content folder");
    return false;
  }
  if (auto doc = StrictJson::Read(folder / kGameFile, kGameFile, problems)) ReadGame(*doc, *out.gamePData, problems);
  if (auto doc = StrictJson::Read(folder / kObstaclesFile, kObstaclesFile, problems))
    ReadObstacles(*doc, out, problems);
  if (auto doc = StrictJson::Read(folder / kCorporationsFile, kCorporationsFile, problems))
    ReadCorporations(*doc, *out.corporationsData, problems);
  if (auto doc = StrictJson::Read(folder / kContractsFile, kContractsFile, problems))
    ReadContracts(*doc, *out.contractsData, problems);
  if (auto doc = StrictJson::Read(folder / kGateFile, kGateFile, problems)) ReadGate(*doc, *out.gateSettings, problems);
  MissionLoader::LoadAll(folder, kMissionsFolder, out, problems);
  return problems.size() == before;
}

bool ContentLoader::LoadForGame(const std::filesystem::path& folder, Content& out) {
  ContentProblems problems;
  if (Load(folder, out, problems)) return true;
  problems.Log();
  engine::log::Error("CONTENT HAS ", problems.size(), " PROBLEM(S); THE GAME CANNOT START");
  return false;
}

const std::filesystem::path& ContentLoader::Folder() { return FolderSetting(); }
void ContentLoader::SetFolder(const std::filesystem::path& folder) { FolderSetting() = folder; }

}  // namespace Korvel
