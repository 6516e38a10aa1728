/*
 * Reads the achievement, expedition, skin and gate files into Content and AccessGateSettings, and
 * checks the references that cross catalogs. Each Read method runs a JsonFieldReader over its
 * document, with lambdas for the list elements, and ends with Finish(), which reports the keys not
 * asked for. An entry joins its list only when its id equals its position, though its other fields
 * are checked either way. Obstacle scores must be in Content before ReadExpeditions, and
 * CheckReferences needs missions and expeditions loaded.
 */
#include "core/content/ProgressCatalogs.h"

#include <climits>
#include <map>
#include <string>

#include "core/content/ContentLimits.h"
#include "core/content/ContentLoader.h"
#include "core/content/JsonFieldReader.h"
#include "core/content/MissionLoader.h"
#include "core/content/MissionScores.h"
#include "engine/crypto/Sha256.h"

namespace Korvel {

namespace {
using Need = JsonFieldReader::Need;

// The catalogs are matched with the player's lists by position: entry i must carry id i.
bool IdIsItsPlace(JsonFieldReader& e, int id, size_t index) {
  if (id == int(index)) return true;
  e.problems().Add(e.file(), e.PathOf("id"),
                   "id " + std::to_string(id) + " must be its place in the list, " + std::to_string(index));
  return false;
}

void RequireEntries(const nlohmann::json* list, const std::string& file, const std::string& key,
                    ContentProblems& problems, const char* what) {
  // A null list passes silently, as Array() has already reported it as missing or of the wrong
  // type.
  if (list && list->empty()) problems.Add(file, key, std::string("no ") + what + ": at least one is needed");
}
}  // namespace

void ProgressCatalogs::ReadAchievements(const nlohmann::json& doc, Content& out, ContentProblems& problems) {
  const std::string file = ContentLoader::kAchievementsFile;
  JsonFieldReader r(doc, file, "", problems);
  r.ForEachObject("achievementDatas", [&](JsonFieldReader& e, size_t i) {
    auto data = std::make_shared<AchievementData>();
    const bool hasId = e.Int("id", data->id, limits::kCatalogId);
    e.Float("targetProgress", data->targetProgress, limits::kAchievementTarget);
    e.Int("credits", data->credits, limits::kCredits);
    e.String("title", data->title);
    e.String("description", data->description);
    // The id is judged last, so an entry in the wrong place still has its fields checked before it
    // is left out. An empty achievementDatas is accepted, unlike the expedition and skin lists.
    if (hasId && IdIsItsPlace(e, data->id, i)) out.achievementDatas.push_back(data);
  });
  r.Finish();
}

namespace {
// Builds the subclass the type calls for, then fills the shared fields through the base pointer.
// The result is never null, even for an unreadable type, so callers can store it without a test.
std::shared_ptr<ContractData> ReadContract(JsonFieldReader& c) {
  ContractType type = ContractType::CollectAsteroid;
  c.SetEnumKind("contract type");
  const bool typed = c.Enum("contractType", type);
  std::shared_ptr<ContractData> contract;
  // The type decides the target: a time to hold out, or a count to reach.
  if (typed && ContractData::UsesTime(type)) {
    auto timed = std::make_shared<ContractTimeData>();
    c.Float("time", timed->time, limits::kContractTime);
    contract = timed;
  } else {
    auto scored = std::make_shared<ContractScoreData>();
    if (typed) c.Int("score", scored->score, limits::kContractScore);
    contract = scored;
  }
  contract->contractType = type;
  c.SetEnumKind("corporation name");
  c.Enum("corporationName", contract->corporationName);
  c.Int("credits", contract->credits, limits::kCredits);
  c.Int("corporationPoints", contract->corporationPoints, limits::kCorporationPoints);
  const bool hasMin = c.Int("minCP", contract->minCP, limits::kCorporationPoints);
  const bool hasMax = c.Int("maxCP", contract->maxCP, limits::kCorporationPoints);
  if (hasMin && hasMax && contract->minCP > contract->maxCP)
    c.problems().Add(c.file(), c.PathOf("minCP"), "must not be above maxCP");
  return contract;
}
}  // namespace

void ProgressCatalogs::ReadExpeditions(const nlohmann::json& doc, Content& out, ContentProblems& problems) {
  const std::string file = ContentLoader::kExpeditionsFile;
  JsonFieldReader r(doc, file, "", problems);
  const bool listed = r.ForEachObject("expeditionDatas", [&](JsonFieldReader& e, size_t i) {
    auto data = std::make_shared<ExpeditionData>();
    const bool hasId = e.Int("id", data->id, limits::kCatalogId);
    e.String("title", data->title);
    const bool hasCount = e.Int("succeedWaveCount", data->succeedWaveCount, limits::kSucceedWaveCount);
    e.String("expeditionIcon", data->expeditionIcon, Need::Optional);
    e.Bool("inDevelopment", data->inDevelopment, Need::Optional);
    e.ForEachObject("unlockLevelDatas", [&](JsonFieldReader& c, size_t) {
      data->unlockLevelDatas.push_back(MissionLoader::ReadCondition(c));
    });
    const bool hasWaves = e.ForEachObject("waves", [&](JsonFieldReader& w, size_t) {
      ExpeditionData::ExpeditionWave wave;
      w.SetEnumKind("wave difficulty");
      w.Enum("difficulty", wave.difficulty);
      w.Int("credits", wave.credits, limits::kCredits);
      // ForEachObject only opens and finishes readers for array elements, so a nested object needs
      // its own reader and its own Finish(). Passing the full path keeps problem lines exact, for
      // example "expeditionDatas[0].waves[2].wave.obstacles".
      if (const nlohmann::json* body = w.Object("wave")) {
        JsonFieldReader groups(*body, file, w.PathOf("wave"), problems);
        groups.ForEachObject("obstacles", [&](JsonFieldReader& g, size_t) {
          wave.wave.obstacles.push_back(MissionLoader::ReadGroup(g));
        });
        RequireEntries(groups.Array("obstacles"), file, groups.PathOf("obstacles"), problems, "obstacle groups");
        groups.Finish();
      }
      // What the wave can yield, as a mission's waves give it (held to a score's 32 bits).
      const int64_t yield = MissionScores::WaveYield(wave.wave, out.obstacleScores);
      // The score is derived, not read, so no value in the file is compared with it. A yield of
      // 3000000000 is held to 2147483647; without the limit the cast to int would not keep the
      // value.
      wave.wave.waveScore = int(std::min<int64_t>(yield, INT_MAX));
      data->waves.push_back(std::move(wave));
    });
    if (hasWaves) RequireEntries(e.Array("waves"), file, e.PathOf("waves"), problems, "waves");
    // Both must have been read for the comparison to mean something. A count of 6 with 5 waves is
    // reported, 5 of 5 passes.
    if (hasCount && hasWaves && data->succeedWaveCount > int(data->waves.size()))
      problems.Add(file, e.PathOf("succeedWaveCount"),
                   "is " + std::to_string(data->succeedWaveCount) + ", but the expedition has " +
                       std::to_string(data->waves.size()) + " waves");
    const bool hasContracts =
        e.ForEachObject("contracts", [&](JsonFieldReader& c, size_t) { data->contracts.push_back(ReadContract(c)); });
    if (hasContracts) RequireEntries(e.Array("contracts"), file, e.PathOf("contracts"), problems, "contracts");
    if (hasId && IdIsItsPlace(e, data->id, i)) out.expeditionDatas.push_back(data);
  });
  if (listed) RequireEntries(r.Array("expeditionDatas"), file, "expeditionDatas", problems, "expeditions");
  r.Finish();
}

void ProgressCatalogs::ReadSkins(const nlohmann::json& doc, Content& out, ContentProblems& problems) {
  const std::string file = ContentLoader::kSkinsFile;
  JsonFieldReader r(doc, file, "", problems);
  // Writes straight into skin.paint. Each field is optional, so the ones left out keep the
  // defaults of Paint, and an empty paint object is accepted.
  auto ReadPaint = [&](const nlohmann::json& value, const std::string& path, TurretSkinPData& skin) {
    JsonFieldReader p(value, file, path, problems);
    TurretSkinPData::Paint& paint = skin.paint;
    p.Color("primary", paint.primary, Need::Optional);
    p.Color("secondary", paint.secondary, Need::Optional);
    if (p.String("pattern", paint.pattern, Need::Optional)) {
      bool known = false;
      std::string names;
      // Runs through the whole list even after a match, because names must hold each pattern for
      // the message; the separator goes before each name but the first.
      for (const char* name : TurretSkinPData::kPaintPatterns) {
        known = known || paint.pattern == name;
        names += (names.empty() ? "" : ", ") + std::string(name);
      }
      if (!known)
        problems.Add(file, p.PathOf("pattern"), "unknown pattern \"" + paint.pattern + "\" (one of " + names + ")");
    }
    p.Float("metallic", paint.metallic, limits::kSkinPaintFraction, Need::Optional);
    p.Float("smoothness", paint.smoothness, limits::kSkinPaintFraction, Need::Optional);
    p.Int("emissiveLines", paint.emissiveLines, limits::kSkinPaintLines, Need::Optional);
    p.Finish();
  };
  std::map<int, std::string> orders;
  const bool listed = r.ForEachObject("turretSkinDatas", [&](JsonFieldReader& e, size_t i) {
    auto skin = std::make_shared<TurretSkinPData>();
    const bool hasId = e.Int("id", skin->id, limits::kCatalogId);
    e.Int("price", skin->price, limits::kSkinPrice);
    e.Int("consumablePrice", skin->consumablePrice, limits::kSkinPrice, Need::Optional);
    // emplace adds nothing when the order is taken, and that failure is the test for a duplicate;
    // orders[skin->order] then finds the earlier path and creates no entry. With order 3 at skins
    // 0 and 2, the problem is placed at turretSkinDatas[2].order and names
    // turretSkinDatas[0].order. An order that could not be read is not recorded.
    if (e.Int("order", skin->order, limits::kSkinOrder) && !orders.emplace(skin->order, e.PathOf("order")).second)
      problems.Add(file, e.PathOf("order"),
                   "order " + std::to_string(skin->order) + " is already used at " + orders[skin->order]);
    e.String("title", skin->title);
    e.String("description", skin->description);
    e.String("cannonTexture", skin->cannonTexture);
    e.String("protectionTexture", skin->protectionTexture);
    e.String("pivotTexture", skin->pivotTexture);
    e.String("baseTexture", skin->baseTexture);
    e.Color("protectionEmissiveColor", skin->protectionEmissiveColor, Need::Optional);
    e.SetEnumKind("corporation name");
    e.Enum("corporationName", skin->corporationName, Need::Optional);
    if (const nlohmann::json* paint = e.Object("paint", Need::Optional)) ReadPaint(*paint, e.PathOf("paint"), *skin);
    if (hasId && IdIsItsPlace(e, skin->id, i)) out.turretSkinDatas.push_back(skin);
  });
  // The first skin is every player's own (the record upkeep gives it), so there must be one.
  if (listed) RequireEntries(r.Array("turretSkinDatas"), file, "turretSkinDatas", problems, "skins");
  r.Finish();
}

void ProgressCatalogs::ReadGate(const nlohmann::json& doc, AccessGateSettings& out, ContentProblems& problems) {
  const std::string file = ContentLoader::kGateFile;
  JsonFieldReader r(doc, file, "", problems);
  // Hex bytes: the hash is a PBKDF2-HMAC-SHA-256 output, the salt long enough to be unique.
  auto hex = [&](const char* key, std::vector<uint8_t>& bytes, size_t minBytes, size_t maxBytes) {
    std::string text;
    if (!r.String(key, text)) return;
    // The text is decoded before its size is tested, so the limits count bytes, not hex digits: 32
    // bytes take 64 digits. Equal limits ask for an exact length, and the message is worded to
    // match.
    if (!engine::crypto::FromHex(text, bytes) || bytes.size() < minBytes || bytes.size() > maxBytes)
      problems.Add(file, r.PathOf(key),
                   minBytes == maxBytes
                       ? "must be " + std::to_string(minBytes) + " bytes in hex"
                       : "must be " + std::to_string(minBytes) + " to " + std::to_string(maxBytes) + " bytes in hex");
  };
  hex("passwordSalt", out.passwordSalt, AccessGateSettings::kMinSaltBytes, 64);
  hex("passwordHash", out.passwordHash, AccessGateSettings::kHashBytes, AccessGateSettings::kHashBytes);
  int iterations = 0;
  // Int() reads into an int, so the value passes through a local before it becomes a uint32_t;
  // when the read fails, out.iterations keeps what it had.
  if (r.Int("iterations", iterations, limits::kGateIterations)) out.iterations = uint32_t(iterations);
  r.Finish();
}

void ProgressCatalogs::CheckReferences(const Content& content, int missionFiles, ContentProblems& problems) {
  const int missions = missionFiles;
  const int expeditions = int(content.expeditionDatas.size());
  // self is the id of the entry that holds the reference, or -1 when the target is of the other
  // kind: expedition 2 may depend on mission 2, but not on expedition 2. Ids start at 0, so with 3
  // expeditions the last valid id is 2.
  auto check = [&](const std::string& file, const std::string& path, LevelType type, int id, int self) {
    const int count = type == LevelType::Mission ? missions : expeditions;
    const char* what = type == LevelType::Mission ? "mission " : "expedition ";
    if (id >= count)
      problems.Add(file, path, what + std::to_string(id) + " does not exist (there are " + std::to_string(count) + ")");
    else if (id == self)
      problems.Add(file, path, "an expedition cannot be unlocked by itself");
  };
  for (size_t m = 0; m < content.levelDatas.size(); ++m) {
    const LevelData& level = *content.levelDatas[m];
    const std::string& file = m < content.missionFiles.size() ? content.missionFiles[m] : std::string("missions");
    // References to missions are left to MissionLoader::Assemble, which checks them while it
    // builds the list; checking them here again would report the same problem twice.
    for (size_t i = 0; i < level.unlockLevelDatas.size(); ++i)
      if (level.unlockLevelDatas[i].levelType == LevelType::Expedition)
        check(file, "unlockLevelDatas[" + std::to_string(i) + "].levelId", LevelType::Expedition,
              level.unlockLevelDatas[i].levelId, -1);
    if (level.autoLoadLevel && level.autoLevelType == LevelType::Expedition)
      check(file, "autoLevelId", LevelType::Expedition, level.autoLevelId, -1);
  }
  // With no mission files at all, lines about missions would only repeat that problem.
  for (size_t x = 0; x < content.expeditionDatas.size(); ++x) {
    // The id and not x goes into the path and into self: when entry 1 was refused, entry 2 stands
    // at x = 1 but is still expeditionDatas[2] in the file.
    const ExpeditionData& expedition = *content.expeditionDatas[x];
    // An accepted entry's id is its place in the file.
    const std::string at = "expeditionDatas[" + std::to_string(expedition.id) + "].unlockLevelDatas[";
    for (size_t i = 0; i < expedition.unlockLevelDatas.size(); ++i) {
      const UnlockLevelData& c = expedition.unlockLevelDatas[i];
      if (missions > 0 || c.levelType == LevelType::Expedition)
        check(ContentLoader::kExpeditionsFile, at + std::to_string(i) + "].levelId", c.levelType, c.levelId,
              c.levelType == LevelType::Expedition ? expedition.id : -1);
    }
  }
}

}  // namespace Korvel
