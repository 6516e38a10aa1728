/*
 * Turns the texts of a content folder into a filled Content and collects the problems met on the
 * way. The texts are gathered first, then the catalogs are parsed and read into the result, then
 * the missions are added, and the references between them are checked last, when all parts are
 * there. Reading goes on after a problem so that one run lists as many as it can. Success means
 * that the problem list did not grow during the call, so a caller may pass in a list that already
 * holds lines.
 */
#include "core/content/ContentLoader.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/content/CatalogKeys.h"
#include "core/content/ContentLimits.h"
#include "core/content/JsonFieldReader.h"
#include "core/content/MissionLoader.h"
#include "core/content/MissionScores.h"
#include "core/content/ProgressCatalogs.h"
#include "core/content/StrictJson.h"
#include "engine/app/Application.h"
#include "engine/audio/synth/SynthRecipe.h"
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
  r.Int("playerDataVersion", out.playerDataVersion, limits::kPlayerDataVersion);
  r.Bool("premiumVersion", out.premiumVersion);
  // Opened in the player's browser: only web addresses, never a file or a program.
  auto address = [&](const char* key, std::string& page) {
    // The address is tested only when a text was given, so leaving the page out is no problem. A
    // refused address is cleared, because String has already stored it.
    if (r.String(key, page, Need::Optional) && !engine::Application::IsOpenableAddress(page)) {
      problems.Add(ContentLoader::kGameFile, r.PathOf(key), "must be an http:// or https:// address");
      page.clear();
    }
  };
  address("makerWebPage", out.makerWebPage);
  address("dataPrivacyPage", out.dataPrivacyPage);
  if (r.String("googlePlayStoreId", out.googlePlayStoreId, Need::Optional)) {
    const std::string& id = out.googlePlayStoreId;
    if (id.size() != 7 || id.find_first_not_of("0123456789") != std::string::npos) {
      problems.Add(ContentLoader::kGameFile, r.PathOf("googlePlayStoreId"), "must be 7 digits");
      out.googlePlayStoreId.clear();
    }
  }
  r.Bool("advertTestMode", out.advertTestMode, Need::Optional);
  r.Finish();
}

void ReadObstacles(const nlohmann::json& doc, Content& out, ContentProblems& problems) {
  const std::string file = ContentLoader::kObstaclesFile;
  JsonFieldReader r(doc, file, "", problems);
  CatalogKeys<ObstacleName> keys(file, "obstacleDatas", problems);
  std::set<ObstacleName> piecesRefused;  // their own line says why; no second one below
  const bool listed = r.ForEachObject("obstacleDatas", [&](JsonFieldReader& e, size_t) {
    ObstaclesData::ObstacleData data;
    ObstacleScoreData score;
    e.SetEnumKind("obstacle name");
    bool named = e.Enum("obstacleName", data.obstacleName);
    e.SetEnumKind("rotation type");
    e.Enum("rotationType", data.rotationType);
    e.Float("obstacleSize", data.obstacleSize, limits::kObstacleSize);
    e.Int("score", score.score, limits::kObstacleScore);
    e.Int("forceDisableScore", score.forceDisableScore, limits::kObstacleScore, Need::Optional);
    ObstacleName debris{};
    e.SetEnumKind("obstacle name");
    if (e.Enum("debrisName", debris, Need::Optional)) score.debrisName = debris;
    // Int returns false both for an absent optional key and for a refused value. Only the second
    // adds a problem, so the size before and after tells them apart.
    const size_t before = problems.size();
    e.Int("debrisPieces", score.debrisPieces, limits::kDebrisPieces, Need::Optional);
    if (named && problems.size() > before) piecesRefused.insert(data.obstacleName);
    if (score.debrisName && score.debrisPieces > 0)
      problems.Add(file, e.PathOf("debrisName"), "a debris set cannot break into another debris set");
    // An unreadable name leaves the default in data, which must not be entered as a key. Of two
    // entries with one name the first is kept, and the score goes in together with the data, so
    // the pass below finds a score for each entry.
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
    // Two cases are passed over because they already have a line: a kind with no entry, reported
    // by RequireAll, and one whose count was refused. If a kind breaks into a set whose
    // debrisPieces is 100, the limit of 64 refuses it and the count stays 0, but piecesRefused
    // keeps this check quiet.
    if (it != out.obstacleScores.end() && it->second.debrisPieces == 0 && !piecesRefused.count(it->first))
      problems.Add(
          file, "obstacleDatas",
          EnumName(data.obstacleName) + " breaks into " + EnumName(*score.debrisName) + ", which has no debrisPieces");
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
    // Ids are held to 0 up to the number of names less one. With no id given twice and every name
    // present once, a catalog without problems uses each id in that span exactly once.
    bool hasId = e.Int("id", data.id, {0, EnumCount<CorporationName>() - 1});
    e.String("title", data.title);
    e.String("corporationSprite", data.corporationSprite, Need::Optional);
    e.Color("corporationColor", data.corporationColor, Need::Optional);
    e.Int("maxCP", data.maxCP, limits::kMaxCP, Need::Optional);
    if (hasId && !ids.emplace(data.id, e.PathOf("id")).second)
      problems.Add(file, e.PathOf("id"), "id " + std::to_string(data.id) + " is already used at " + ids[data.id]);
    if (named && keys.Add(data.corporationName, e.PathOf("corporationName"))) out.corporationDatas.push_back(data);
  });
  r.Finish();
  if (listed) keys.RequireAll();
}

void ReadContracts(const nlohmann::json& doc, ContractsData& out, ContentProblems& problems) {
  const std::string file = ContentLoader::kContractsFile;
  JsonFieldReader r(doc, file, "", problems);
  r.Int("contractWaitDuration", out.contractWaitDuration, limits::kContractWaitDuration);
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
}  // namespace

ContentFiles ContentLoader::ReadFolder(const std::filesystem::path& folder, ContentProblems& problems) {
  ContentFiles files;
  // Each fixed name gets an entry whatever the read gives, so a failed read reaches ParseFile as
  // an entry without text and is not reported a second time as missing.
  for (const char* name : {kGameFile, kObstaclesFile, kCorporationsFile, kContractsFile, kSoundsFile, kAchievementsFile,
                           kExpeditionsFile, kSkinsFile, kGateFile})
    files[name] = StrictJson::ReadText(folder / name, name, problems);
  // Every *.json in the missions folder is a mission: one that is not a readable file (a folder,
  // a broken link) is a problem, never skipped without a word.
  const std::filesystem::path dir = folder / kMissionsFolder;
  // The calls taking an error_code report failure through it instead of throwing. A missions
  // folder that is not there gives no line here, only a result without mission files.
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return files;
  std::filesystem::directory_iterator it(dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".json") continue;
    // The name is joined with "/" on every platform, which is the form IsMissionFile looks for.
    // The folder is listed in no fixed order; the map sorts the names.
    const std::string name = std::string(kMissionsFolder) + "/" + it->path().filename().string();
    files[name] = StrictJson::ReadText(it->path(), name, problems);
  }
  if (ec) problems.Add(kMissionsFolder, "", "cannot list the folder: " + ec.message());
  return files;
}

namespace {
// The sound catalog's recipes are the engine's to read; their problems come as "JSON pointer:
// what is wrong".
void ReadSounds(const nlohmann::json& doc, ContentProblems& problems) {
  std::vector<std::string> found;
  // The parsed recipes are dropped, as only the problems are wanted here. The path is left empty
  // because each line brings its own.
  engine::synth::ParseSoundCatalog(doc, found);
  for (const std::string& line : found) problems.Add(ContentLoader::kSoundsFile, "", line);
}
}  // namespace

namespace {
// A catalog file's document; none when the file is not there (a problem), could not be read (its
// reader said so) or is not JSON.
std::optional<nlohmann::json> ParseFile(const ContentFiles& files, const char* name, ContentProblems& problems) {
  auto it = files.find(name);
  if (it == files.end()) {
    problems.Add(name, "", "missing file");
    return std::nullopt;
  }
  if (!it->second) return std::nullopt;
  return StrictJson::Parse(*it->second, name, problems);
}

bool IsMissionFile(const std::string& name) {
  // The slash must follow the folder's name directly: "missions/mission01.json" passes, while
  // "missions.json" has a dot at index 8 and does not.
  const size_t length = std::strlen(ContentLoader::kMissionsFolder);
  return name.compare(0, length, ContentLoader::kMissionsFolder) == 0 && name.size() > length && name[length] == '/';
}
}  // namespace

bool ContentLoader::LoadFiles(const ContentFiles& files, Content& out, ContentProblems& problems) {
  const size_t before = problems.size();
  out = Content{};
  if (auto doc = ParseFile(files, kGameFile, problems)) ReadGame(*doc, *out.gamePData, problems);
  if (auto doc = ParseFile(files, kObstaclesFile, problems)) ReadObstacles(*doc, out, problems);
  if (auto doc = ParseFile(files, kCorporationsFile, problems)) ReadCorporations(*doc, *out.corporationsData, problems);
  if (auto doc = ParseFile(files, kContractsFile, problems)) ReadContracts(*doc, *out.contractsData, problems);
  if (auto doc = ParseFile(files, kSoundsFile, problems)) ReadSounds(*doc, problems);
  if (auto doc = ParseFile(files, kAchievementsFile, problems)) ProgressCatalogs::ReadAchievements(*doc, out, problems);
  if (auto doc = ParseFile(files, kExpeditionsFile, problems)) ProgressCatalogs::ReadExpeditions(*doc, out, problems);
  if (auto doc = ParseFile(files, kSkinsFile, problems)) ProgressCatalogs::ReadSkins(*doc, out, problems);
  if (auto doc = ParseFile(files, kGateFile, problems)) ProgressCatalogs::ReadGate(*doc, *out.gateSettings, problems);
  MissionLoader::LoadAll(files, kMissionsFolder, out, problems);
  int missionFiles = 0;
  // Files are counted by name, so one that could not be read or parsed counts too, even though it
  // may add no level.
  for (const auto& [name, text] : files) missionFiles += IsMissionFile(name);
  ProgressCatalogs::CheckReferences(out, missionFiles, problems);
  return problems.size() == before;
}

bool ContentLoader::LoadChanged(const Content& base, const ContentFiles& changed, Content& out,
                                ContentProblems& problems) {
  const size_t before = problems.size();
  out = base;
  for (const auto& [name, text] : changed)
    if (name != kGameFile && !IsMissionFile(name))
      problems.Add(name, "", "only game.json and the mission files can be read again over loaded content");
  if (changed.count(kGameFile)) {
    // A new object is needed, since writing through the copied pointer would change base as well.
    // It also means that an optional key dropped from game.json returns to its default and does
    // not keep the old value.
    out.gamePData = std::make_shared<GamePData>();
    if (auto doc = ParseFile(changed, kGameFile, problems)) ReadGame(*doc, *out.gamePData, problems);
  }
  // Every mission file in name order: the changed ones read, the others as `base` holds them.
  std::map<std::string, MissionLoader::File> missions;
  for (size_t i = 0; i < base.levelDatas.size() && i < base.missionFiles.size(); ++i)
    missions[base.missionFiles[i]] = {base.missionFiles[i], base.levelDatas[i]};
  // A changed file takes the place of the one with the same name or adds a new one. With a.json
  // and b.json loaded and b.json and c.json changed, a.json comes from base and the other two are
  // read.
  for (const auto& [name, text] : changed)
    if (IsMissionFile(name)) missions[name] = MissionLoader::ReadFile(name, text, problems);
  std::vector<MissionLoader::File> list;
  list.reserve(missions.size());
  for (auto& [name, file] : missions) list.push_back(std::move(file));
  // out began as a copy of base, so its lists still hold the old missions and are emptied before
  // Assemble fills them. base keeps its own.
  out.levelDatas.clear();
  out.missionFiles.clear();
  MissionLoader::Assemble(list, kMissionsFolder, out, problems);
  ProgressCatalogs::CheckReferences(out, int(list.size()), problems);
  return problems.size() == before;
}

bool ContentLoader::Load(const std::filesystem::path& folder, Content& out, ContentProblems& problems) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    out = Content{};
    problems.Add(folder.string(), "", "is not a content folder");
    return false;
  }
  const size_t before = problems.size();
  const ContentFiles files = ReadFolder(folder, problems);
  LoadFiles(files, out, problems);
  // The result of LoadFiles is not enough: ReadFolder adds its problems before that call starts
  // counting. An unreadable skins.json would add a line in ReadFolder and none in LoadFiles, which
  // could then return true.
  return problems.size() == before;
}

bool ContentLoader::Check(const std::filesystem::path& folder, Content& out, ContentProblems& problems) {
  const size_t before = problems.size();
  // The scores are compared only on content that loaded: on broken content they would add lines
  // that the broken parts explain.
  if (Load(folder, out, problems)) MissionScores::Check(out, problems);
  return problems.size() == before;
}

bool ContentLoader::LoadForGame(const std::filesystem::path& folder, Content& out) {
  ContentProblems problems;
  if (Check(folder, out, problems)) return true;
  problems.Log();
  engine::log::Error("CONTENT HAS ", problems.size(), " PROBLEM(S); THE GAME CANNOT START");
  return false;
}

// The reference is to the live setting: a caller that keeps it sees a later SetFolder, and one
// that needs the old value must copy it.
const std::filesystem::path& ContentLoader::Folder() { return FolderSetting(); }
void ContentLoader::SetFolder(const std::filesystem::path& folder) { FolderSetting() = folder; }

}  // namespace Korvel
