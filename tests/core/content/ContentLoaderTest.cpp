/*
 * Checks the path from a folder of JSON content to usable game data, and the complaints raised on
 * the way. A load fills a Content and collects problems as lines that name the file, the place in
 * it and the fault; MissionScores then compares the written scores with what the waves can yield,
 * and Fix can write the computed ones. LoadForGame runs both stages and logs the lines instead.
 * Tests of bad content change one place in a temporary folder that starts out valid, so a problem
 * found there comes from that change.
 */
#include <set>

#include "ContentTestFolder.h"
#include "core/content/ContentLoader.h"
#include "core/content/MissionScores.h"
#include "core/content/StrictJson.h"

using namespace Korvel;
using json = nlohmann::ordered_json;

namespace {
// Used as the message of a failed check, so the output shows the problems that were really found.
std::string Joined(const ContentProblems& problems) {
  std::string s;
  for (const auto& line : problems.Lines()) s += line + "\n";
  return s;
}

// The families in the order new players meet them.
int Family(ObstacleName name) {
  // A rock and its debris share a number, so debris appearing along with its rock does not count
  // as a second new kind. The numbers run from 0 to 6 without gaps, which the mission test needs:
  // it treats them as positions in an order.
  switch (name) {
    case ObstacleName::Ast_S1: return 0;
    case ObstacleName::Ast_M1:
    case ObstacleName::Ast_M1_Debris: return 1;
    case ObstacleName::Ast_B1:
    case ObstacleName::Ast_B1_Debris: return 2;
    case ObstacleName::Crystal:
    case ObstacleName::Crystal_Debris: return 3;
    case ObstacleName::Probe_Exploria:
    case ObstacleName::Probe_CUE: return 4;
    case ObstacleName::Cloud_Electric: return 5;
    case ObstacleName::Energy_Particle: return 6;
  }
  // Reached by a value outside the list above. Being below all the families, -1 can't raise the
  // newest one found.
  return -1;
}
}  // namespace

TEST(ShippedContentTest, LoadsAndPassesTheCheck) {
  Content content;
  ContentProblems problems;
  EXPECT_TRUE(ContentLoader::Load(ContentTestFolder::Shipped(), content, problems)) << Joined(problems);
  // The load accepts scores that disagree with the waves, so the shipped files need this second
  // pass as well. It adds to the same list, which is why the list is checked again.
  MissionScores::Check(content, problems);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  // Duplicate names are refused on load, so equal counts mean that there is an entry for each
  // obstacle name.
  EXPECT_EQ(content.obstaclesData->obstacleDatas.size(), size_t(EnumCount<ObstacleName>()));
  EXPECT_EQ(content.corporationsData->corporationDatas.size(), 4u);
  EXPECT_EQ(content.contractsData->contractDatas.size(), 5u);
}

TEST(ShippedContentTest, MissionCatalogRisesInDifficulty) {
  Content content;
  ContentProblems problems;
  ASSERT_TRUE(ContentLoader::Load(ContentTestFolder::Shipped(), content, problems)) << Joined(problems);
  // This must stop the test on failure, since the loop and the checks after it index into the
  // list.
  ASSERT_GE(content.levelDatas.size(), 12u);
  int starGates = 0, cinematics = 0, familiesSeen = 0;
  for (size_t m = 0; m < content.levelDatas.size(); ++m) {
    const LevelData& level = *content.levelDatas[m];
    // The list is in the order of levelID starting from 0, so an index can serve as a mission's
    // id.
    EXPECT_EQ(level.levelID, int(m));
    EXPECT_GE(level.waveDatas.size(), 3u) << level.LevelName();
    EXPECT_LE(level.waveDatas.size(), 8u) << level.LevelName();
    EXPECT_LE(level.firstStarPercentage, level.secondStarPercentage);
    // At most one new family of obstacles per mission, in the teaching order.
    int newest = familiesSeen - 1;
    // The search starts one below familiesSeen, the highest family met so far. If two families are
    // known, newest starts at 1: a group of family 2 makes it 2, which is allowed, while family 3
    // would skip one and fail below.
    for (const auto& wave : level.waveDatas)
      for (const auto& group : wave.obstacles) newest = std::max(newest, Family(group.obstacleName));
    EXPECT_LE(newest, familiesSeen) << level.LevelName() << " brings in more than one new kind";
    // The newest family is an index and familiesSeen a count, hence the one added. After a first
    // mission with just family 0 the count becomes 1.
    familiesSeen = std::max(familiesSeen, newest + 1);
    // The comparison adds 1 for a condition on stars and 0 for another type, so this counts
    // conditions and not missions.
    for (const auto& c : level.unlockLevelDatas) starGates += c.unlockType == UnlockLevelData::UnlockType::Stars;
    cinematics += level.hasCinematic;
    if (m > 0) {
      // Strictly greater: two neighbouring missions with the same prize would fail.
      EXPECT_GT(level.primeCredit, content.levelDatas[m - 1]->primeCredit);
    }
  }
  // All families from 0 to 6 must have appeared by the last mission, so a kind that no mission
  // introduces is noticed here.
  EXPECT_EQ(familiesSeen, 7);
  EXPECT_EQ(starGates, 2);
  EXPECT_EQ(cinematics, 2);
  // The first mission is the gentlest: the fewest points to earn and the slowest obstacles.
  auto fastest = [](const LevelData& level) {
    // Starting from 0 is enough for a maximum only because speeds are expected not to be negative;
    // a mission without groups would give 0.
    float v = 0;
    for (const auto& wave : level.waveDatas)
      for (const auto& group : wave.obstacles) v = std::max(v, group.speed);
    return v;
  };
  // The first mission is compared with each later one, not neighbour with neighbour, so later
  // missions may vary in score and speed among themselves.
  for (size_t m = 1; m < content.levelDatas.size(); ++m) {
    EXPECT_LT(content.levelDatas[0]->levelScore, content.levelDatas[m]->levelScore);
    EXPECT_LT(fastest(*content.levelDatas[0]), fastest(*content.levelDatas[m]));
  }
}

// One change to valid content and the text that must appear among the resulting problems.
struct BrokenCase {
  const char* file;
  const char* pointer;  // a JSON pointer to change, or "" to write `value` as the file's whole text
  // Kept as JSON so that a case can hold a wrong type, or a number such as 1e39 that fits a double
  // but not a float.
  json value;
  // A piece of a line is enough, so a case can leave out the file name or the end of a long
  // message.
  const char* expected;
  // Removes the key at the pointer instead of setting it; value is then unused and given as null.
  // Being last with a default, it can be left out of the other cases.
  bool erase = false;
};

// GoogleTest finds this by its name and uses it to show the parameter; without it a failing case
// would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.file << " " << c.pointer << " -> " << c.expected; }

// Has no state of its own: it ties the three lists of cases below to one test body. Their names go
// in front of the suite's, as in Snippets/BrokenContentTest, so plain tests can use the bare suite
// name further down.
class BrokenContentTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContentTest, NamesFilePathAndProblem) {
  const BrokenCase& c = GetParam();
  ContentTestFolder folder;
  // A whole text goes to disk unparsed. This is how a case can hold cut-off JSON or a repeated
  // key, neither of which would survive as a parsed value.
  if (std::string(c.pointer).empty())
    folder.Write(c.file, c.value.get<std::string>());
  else
    folder.Patch(c.file, c.pointer, c.value, c.erase);
  Content content;
  ContentProblems problems;
  EXPECT_FALSE(ContentLoader::Load(folder.path(), content, problems));
  // Further problems are allowed here, as one change can break several rules. OneFaultGivesOneLine
  // is the test that counts them.
  EXPECT_TRUE(problems.Contains(c.expected)) << "expected: " << c.expected << "\ngot:\n" << Joined(problems);
}

const char* const kM1 = "missions/mission01.json";
// Two cases make the same change to obstacles.json, renaming the second entry to Ast_S1, because
// it must raise two separate lines: the name is now a duplicate, and Ast_M1 is left without an
// entry. Places in a message count from 0, as in waveDatas[0], and cases for cross-file rules name
// the file that holds the bad reference.
INSTANTIATE_TEST_SUITE_P(
    Snippets, BrokenContentTest,
    ::testing::Values(
        BrokenCase{kM1, "/waveDatas/0/obstacles/0/obstacleName", "Ast_X",
                   "missions/mission01.json: waveDatas[0].obstacles[0].obstacleName: unknown obstacle name \"Ast_X\""},
        BrokenCase{kM1, "/waveDatas/0/obstacles/0/obstacleName", 11,
                   "waveDatas[0].obstacles[0].obstacleName: unknown obstacle name number 11"},
        BrokenCase{kM1, "/waveDatas/0/obstacles/1/curve", json::array(),
                   "waveDatas[0].obstacles[1].curve: curve has no keys"},
        BrokenCase{kM1, "/waveDatas/1/obstacles", json::array(), "waveDatas[1].obstacles: wave has no groups"},
        BrokenCase{kM1, "/waveDatas", json::array(), "missions/mission01.json: waveDatas: mission has no waves"},
        BrokenCase{kM1, "/waveDatas/0/obstacles/1/number", -3,
                   "waveDatas[0].obstacles[1].number: must not be negative, got -3"},
        BrokenCase{kM1, "/waveDatas/2/obstacles/0/speed", nullptr,
                   "waveDatas[2].obstacles[0].speed: missing required key", true},
        BrokenCase{kM1, "/primeCredit", "100",
                   "missions/mission01.json: primeCredit: must be a whole number, not \"100\""},
        BrokenCase{kM1, "/waveDatas/0/obstacles/0/torque", json::array({1, 2}),
                   "waveDatas[0].obstacles[0].torque: must be [x, y, z] with each from -100 to 100, not [1,2]"},
        BrokenCase{kM1, "/secondStarPercentage", 1.5, "secondStarPercentage: must be at most 1, got 1.5"},
        BrokenCase{kM1, "/waveDatas/0/sped", 3, "waveDatas[0].sped: unknown key"},
        BrokenCase{"missions/mission03.json", "/unlockLevelDatas/0/levelId", 40,
                   "missions/mission03.json: unlockLevelDatas[0].levelId: mission 40 does not exist"},
        BrokenCase{"missions/mission07.json", "/unlockLevelDatas/0/stars", nullptr,
                   "missions/mission07.json: unlockLevelDatas[0].stars: missing required key", true},
        BrokenCase{"missions/mission02.json", "/levelID", 0, "levelID 0 is already used by missions/mission01.json"},
        BrokenCase{"missions/mission12.json", "/levelID", 14, "levelID 14 leaves a gap: no mission has levelID 11"},
        BrokenCase{"obstacles.json", "/obstacleDatas/1/obstacleName", "Ast_S1",
                   "obstacles.json: obstacleDatas[1].obstacleName: duplicate key Ast_S1 (first given at "
                   "obstacleDatas[0].obstacleName)"},
        BrokenCase{"obstacles.json", "/obstacleDatas/1/obstacleName", "Ast_S1",
                   "obstacles.json: obstacleDatas: no entry for Ast_M1"},
        BrokenCase{"obstacles.json", "/obstacleDatas/1/debrisName", "Ast_S1",
                   "Ast_M1 breaks into Ast_S1, which has no debrisPieces"},
        BrokenCase{"obstacles.json", "/obstacleDatas/3/rotationType", "Sideways",
                   "obstacleDatas[3].rotationType: unknown rotation type \"Sideways\""},
        BrokenCase{"corporations.json", "/corporationDatas/2/id", 0,
                   "corporations.json: corporationDatas[2].id: id 0 is already used at corporationDatas[0].id"},
        BrokenCase{"corporations.json", "/corporationDatas/1/corporationColor", json::array({1, 0, 0}),
                   "corporationDatas[1].corporationColor: must be [r, g, b, a]"},
        BrokenCase{"contracts.json", "/contractDatas/0/obstaclesToAdd/0", "Rock",
                   "contracts.json: contractDatas[0].obstaclesToAdd[0]: unknown obstacle name \"Rock\""},
        BrokenCase{"contracts.json", "/contractWaitDuration", -1,
                   "contracts.json: contractWaitDuration: must not be negative"},
        BrokenCase{"game.json", "", R"({"playerDataVersion": 1, "premiumVersion": false, "playerDataVersion": 2})",
                   "game.json: playerDataVersion: duplicate key \"playerDataVersion\""},
        BrokenCase{"obstacles.json", "", R"({"obstacleDatas": [{"a": 1}, {"b": [1, {"c": 2}], "b": 3}]})",
                   "obstacles.json: obstacleDatas[1].b: duplicate key \"b\""},
        BrokenCase{"game.json", "", R"({"playerDataVersion": 1,)", "game.json: not valid JSON: "},
        BrokenCase{"game.json", "", "[1, 2]", "game.json: must be an object, not array"}));

// Values that parse but cannot be played: each must be refused with its range.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, BrokenContentTest,
    ::testing::Values(
        BrokenCase{kM1, "/waveDatas/0/obstacles/0/speed", 1e300,
                   "missions/mission01.json: waveDatas[0].obstacles[0].speed: must be at most 100, got 1e+300"},
        BrokenCase{kM1, "/waveDatas/0/obstacles/0/angle", 1e39,
                   "waveDatas[0].obstacles[0].angle: must be at most 360, got 1e+39"},
        BrokenCase{kM1, "/waveDatas/0/obstacles/1/angle", -1e39,
                   "waveDatas[0].obstacles[1].angle: must be at least -360"},
        BrokenCase{kM1, "/waveDatas/0/obstacles/0/delay", 1e30,
                   "waveDatas[0].obstacles[0].delay: must be at most 300, got 1e+30"},
        BrokenCase{kM1, "/waveDatas/0/obstacles/0/spawnDelay", 1e30,
                   "waveDatas[0].obstacles[0].spawnDelay: must be at most 60"},
        BrokenCase{kM1, "/waveDatas/0/obstacles/0/number", 2000000000,
                   "waveDatas[0].obstacles[0].number: must be at most 1000, got 2000000000"},
        BrokenCase{kM1, "/waveDatas/0/obstacles/0/torque", json::array({1e39, 0, 0}),
                   "waveDatas[0].obstacles[0].torque: must be [x, y, z] with each from -100 to 100, not [1e+39,0,0]"},
        BrokenCase{kM1, "/waveDatas/0/obstacles/0/curve", json::array({json::array({1e39, 0.4})}),
                   "waveDatas[0].obstacles[0].curve: key 0: time must be from -5 to 5, got 1e+39"},
        BrokenCase{kM1, "/waveDatas/0/obstacles/0/curve",
                   json::array({json::array({0.4, 0.4}), json::array({0.6, -1e39})}),
                   "waveDatas[0].obstacles[0].curve: key 1: value must be from -5 to 5, got -1e+39"},
        BrokenCase{kM1, "/waveDatas/0/obstacles/0/curve",
                   json::array({json::object({{"time", 0.5}, {"value", 0.4}, {"outTangent", 1e30}})}),
                   "waveDatas[0].obstacles[0].curve: key 0: outTangent must be from -10000 to 10000, got 1e+30"},
        BrokenCase{kM1, "/waveDatas/0/obstacles/0/curve",
                   json::array({json::object({{"time", 0.5}, {"value", 0.4}, {"inWeight", 1}})}),
                   "waveDatas[0].obstacles[0].curve: key 0: unknown key \"inWeight\""},
        BrokenCase{kM1, "/scoreRatio", 1e30, "missions/mission01.json: scoreRatio: must be at most 1000, got 1e+30"},
        BrokenCase{kM1, "/primeCredit", 2000000000, "primeCredit: must be at most 1000000, got 2000000000"},
        BrokenCase{"obstacles.json", "/obstacleDatas/0/obstacleSize", 0,
                   "obstacles.json: obstacleDatas[0].obstacleSize: must be at least 0.1, got 0"},
        BrokenCase{"obstacles.json", "/obstacleDatas/0/obstacleSize", 1e39,
                   "obstacleDatas[0].obstacleSize: must be at most 50"},
        BrokenCase{"obstacles.json", "/obstacleDatas/0/score", 2147483647,
                   "obstacles.json: obstacleDatas[0].score: must be at most 1000000, got 2147483647"},
        BrokenCase{"obstacles.json", "/obstacleDatas/2/debrisPieces", 1000000000,
                   "obstacleDatas[2].debrisPieces: must be at most 64, got 1000000000"},
        BrokenCase{"corporations.json", "/corporationDatas/0/maxCP", 2000000000,
                   "corporationDatas[0].maxCP: must be at most 1000"},
        BrokenCase{"contracts.json", "/contractWaitDuration", 2000000000,
                   "contractWaitDuration: must be at most 2592000"},
        BrokenCase{"sounds.json", "", "{\"sounds\": {", "sounds.json: not valid JSON: "},
        BrokenCase{"sounds.json", "/sounds/touch_small/layers/0/gain", 2,
                   "sounds.json: /sounds/touch_small/layers/0/gain: must be a number from 0 to 1, not 2"},
        BrokenCase{"sounds.json", "", R"({"sampleRate": 22050, "sampleRate": 44100})",
                   "sounds.json: sampleRate: duplicate key \"sampleRate\""}));

// The catalogs the player's record follows, and the gate.
INSTANTIATE_TEST_SUITE_P(
    ProgressCatalogs, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"achievements.json", "/achievementDatas/3/id", 4,
                   "achievements.json: achievementDatas[3].id: id 4 must be its place in the list, 3"},
        BrokenCase{"achievements.json", "/achievementDatas/2/targetProgress", 0,
                   "achievementDatas[2].targetProgress: must be at least 1, got 0"},
        BrokenCase{"expeditions.json", "/expeditionDatas", json::array(),
                   "expeditions.json: expeditionDatas: no expeditions: at least one is needed"},
        BrokenCase{"expeditions.json", "/expeditionDatas/0/succeedWaveCount", 9,
                   "expeditionDatas[0].succeedWaveCount: is 9, but the expedition has 6 waves"},
        BrokenCase{"expeditions.json", "/expeditionDatas/0/waves/1/wave/obstacles/0/obstacleName", "Rock",
                   "expeditionDatas[0].waves[1].wave.obstacles[0].obstacleName: unknown obstacle name \"Rock\""},
        BrokenCase{"expeditions.json", "/expeditionDatas/1/waves/0/difficulty", "Deadly",
                   "expeditionDatas[1].waves[0].difficulty: unknown wave difficulty \"Deadly\""},
        BrokenCase{"expeditions.json", "/expeditionDatas/0/contracts/0/score", nullptr,
                   "expeditionDatas[0].contracts[0].score: missing required key", true},
        BrokenCase{"expeditions.json", "/expeditionDatas/0/contracts/9/time", 0,
                   "expeditionDatas[0].contracts[9].time: must be at least 1, got 0"},
        BrokenCase{"expeditions.json", "/expeditionDatas/0/contracts/0/minCP", 20,
                   "expeditionDatas[0].contracts[0].minCP: must not be above maxCP"},
        BrokenCase{"expeditions.json", "/expeditionDatas/2/unlockLevelDatas/0/levelId", 2,
                   "expeditionDatas[2].unlockLevelDatas[0].levelId: an expedition cannot be unlocked by itself"},
        BrokenCase{"expeditions.json", "/expeditionDatas/1/unlockLevelDatas/0/levelId", 30,
                   "expeditionDatas[1].unlockLevelDatas[0].levelId: mission 30 does not exist (there are 12)"},
        BrokenCase{"missions/mission03.json", "/unlockLevelDatas/0",
                   json::object({{"levelType", "Expedition"}, {"levelId", 7}, {"unlockType", "Complete"}}),
                   "missions/mission03.json: unlockLevelDatas[0].levelId: expedition 7 does not exist (there are 3)"},
        BrokenCase{"skins.json", "/turretSkinDatas", json::array(), "skins.json: turretSkinDatas: no skins"},
        BrokenCase{"skins.json", "/turretSkinDatas/5/order", 2,
                   "turretSkinDatas[5].order: order 2 is already used at turretSkinDatas[2].order"},
        BrokenCase{"skins.json", "/turretSkinDatas/1/price", -5, "turretSkinDatas[1].price: must not be negative"},
        BrokenCase{"gate.json", "/passwordHash", "abc", "gate.json: passwordHash: must be 32 bytes in hex"},
        BrokenCase{"gate.json", "/passwordSalt", "00ff", "gate.json: passwordSalt: must be 16 to 64 bytes in hex"},
        BrokenCase{"gate.json", "/iterations", 10, "gate.json: iterations: must be at least 1000, got 10"},
        BrokenCase{"gate.json", "/password", "kelp31", "gate.json: password: unknown key"}));

TEST(ShippedContentTest, ProgressCatalogs) {
  Content content;
  ContentProblems problems;
  ASSERT_TRUE(ContentLoader::Load(ContentTestFolder::Shipped(), content, problems)) << Joined(problems);
  // The count must hold before the entry at index 9 is read.
  ASSERT_EQ(content.achievementDatas.size(), 10u);
  // Three stars times ten missions is 30, so the target must change if the number of missions it
  // covers does.
  EXPECT_EQ(content.achievementDatas[9]->targetProgress, 30) << "three stars on each of the first ten missions";
  ASSERT_EQ(content.expeditionDatas.size(), 3u);
  for (const auto& expedition : content.expeditionDatas) {
    EXPECT_FALSE(expedition->contracts.empty());
    for (const auto& wave : expedition->waves) EXPECT_GT(wave.wave.waveScore, 0) << "computed from the kinds' points";
    // Every corporation offers a contract on every expedition, whatever the player's points.
    for (int corporation = 0; corporation < EnumCount<CorporationName>(); ++corporation)
      for (int points = 0; points <= 10; ++points) {
        bool offered = false;
        for (const auto& c : expedition->contracts)
          offered |= int(c->corporationName) == corporation && c->minCP <= points && points <= c->maxCP;
        EXPECT_TRUE(offered) << expedition->title << ": " << EnumName(CorporationName(corporation)) << " at " << points;
      }
    // The type named in the data and the C++ class built for it must agree, in both directions: a
    // timed type needs the class with the time, and an untimed one must not have it.
    for (const auto& c : expedition->contracts)
      EXPECT_EQ(ContractData::UsesTime(c->contractType), dynamic_cast<const ContractTimeData*>(c.get()) != nullptr);
  }
  ASSERT_GE(content.turretSkinDatas.size(), 12u);
  EXPECT_EQ(content.turretSkinDatas[0]->price, 0) << "every player's first skin is free";
  int forFuel = 0;
  // Counts the skins that have a price in consumables, adding 1 for each price above 0.
  for (const auto& skin : content.turretSkinDatas) forFuel += skin->consumablePrice > 0;
  EXPECT_GE(forFuel, 2);
  EXPECT_TRUE(content.gateSettings->Matches("kelp31")) << "the gate's password is the setting's default";
}

TEST(BrokenContentTest, MissingFileIsAProblem) {
  ContentTestFolder folder;
  // The folder starts with the full set of files, so the missing one is the sole fault.
  std::filesystem::remove(folder.path() / "contracts.json");
  Content content;
  ContentProblems problems;
  EXPECT_FALSE(ContentLoader::Load(folder.path(), content, problems));
  EXPECT_TRUE(problems.Contains("contracts.json: cannot read the file")) << Joined(problems);
}

// Two files are broken at once to show that loading goes on after the first fault: both lines and
// the total of 2 must reach the log.
TEST(BrokenContentTest, GameStartRefusesBadContentWithEveryLineLogged) {
  ContentTestFolder folder;
  folder.Patch(kM1, "/waveDatas/0/obstacles/0/number", -1);
  folder.Patch("game.json", "/premiumVersion", "yes");
  engine::log::Capture cap;
  Content content;
  EXPECT_FALSE(ContentLoader::LoadForGame(folder.path(), content));
  EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, "waveDatas[0].obstacles[0].number: must not be negative"));
  EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, "game.json: premiumVersion: must be true or false"));
  EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, "CONTENT HAS 2 PROBLEM(S); THE GAME CANNOT START"));
}

TEST(MissionScoresTest, YieldCountsDebrisPieces) {
  // A small score table made by hand, so the expected sums do not depend on the shipped balance.
  std::map<ObstacleName, ObstacleScoreData> scores{
      {ObstacleName::Ast_S1, {10, 0, std::nullopt, 0}},
      {ObstacleName::Ast_M1, {20, 2, ObstacleName::Ast_M1_Debris, 0}},
      {ObstacleName::Ast_M1_Debris, {5, 0, std::nullopt, 3}},
  };
  // The rock's own 20 points plus three pieces of debris at 5 points: 20 + 3 * 5 = 35. The piece
  // count comes from the debris entry, not from the rock's.
  EXPECT_EQ(MissionScores::KindYield(ObstacleName::Ast_M1, scores), 35);
  WaveData wave;
  wave.obstacles.resize(2);
  wave.obstacles[0].obstacleName = ObstacleName::Ast_S1;
  wave.obstacles[0].number = 4;
  wave.obstacles[1].obstacleName = ObstacleName::Ast_M1;
  wave.obstacles[1].number = 2;
  // Four small rocks give 40 and two larger ones with their debris give 70, so the wave yields
  // 110.
  EXPECT_EQ(MissionScores::WaveYield(wave, scores), 4 * 10 + 2 * 35);
}

TEST(MissionScoresTest, CheckReportsMismatchAndFixWritesTheComputedValues) {
  ContentTestFolder folder;
  // Kept to prove later that a file whose scores are right stays the same byte for byte.
  const std::string untouched = folder.Text("missions/mission02.json");
  // Both numbers are wrong but within their allowed ranges, so the load accepts them and leaves
  // the complaint to Check.
  folder.Patch(kM1, "/waveDatas/1/waveScore", 999);
  folder.Patch(kM1, "/levelScore", 5);
  Content content;
  ContentProblems problems;
  ASSERT_TRUE(ContentLoader::Load(folder.path(), content, problems)) << Joined(problems);
  // Computed from the groups and the obstacle scores, so the false 999 in the file has no
  // influence on it.
  const int yield = MissionScores::WaveYield(content.levelDatas[0]->waveDatas[1], content.obstacleScores);
  MissionScores::Check(content, problems);
  EXPECT_TRUE(problems.Contains("missions/mission01.json: waveDatas[1].waveScore: is 999 but the wave can yield " +
                                std::to_string(yield)))
      << Joined(problems);
  EXPECT_TRUE(problems.Contains("missions/mission01.json: levelScore: is 5 but the waves can yield"));
  // The level's total is compared with the yield of the waves and not with their written scores,
  // and the bad wave score raises one line of its own.
  EXPECT_EQ(problems.size(), 2u);

  ContentProblems fixProblems;
  // One file is rewritten although two of its values were wrong: the result counts files.
  EXPECT_EQ(MissionScores::Fix(folder.path(), content, fixProblems), 1);
  EXPECT_TRUE(fixProblems.empty()) << Joined(fixProblems);
  EXPECT_EQ(folder.Text("missions/mission02.json"), untouched);  // files already right are not rewritten

  // A second Content read from disk is needed, as the checks are about what Fix wrote and not
  // about what is in memory.
  Content reloaded;
  ContentProblems after;
  ASSERT_TRUE(ContentLoader::Load(folder.path(), reloaded, after)) << Joined(after);
  MissionScores::Check(reloaded, after);
  EXPECT_TRUE(after.empty()) << Joined(after);
  EXPECT_EQ(reloaded.levelDatas[0]->waveDatas[1].waveScore, yield);
  // Only the scores changed: key order and every other value are as authored.
  auto original = json::parse(ContentTestFolder().Text(kM1));
  // The ordered JSON type keeps keys in file order and compares them in that order, so a reordered
  // key would fail the comparison below as well as a changed value would.
  auto fixed = json::parse(folder.Text(kM1));
  EXPECT_EQ(fixed, original);
}

TEST(BrokenContentTest, MissionFileReplacedByAFolderIsAProblem) {
  ContentTestFolder folder;
  std::filesystem::remove(folder.path() / "missions/mission05.json");
  // The name still ends in .json and is found as a mission, so the loader has to notice that it is
  // not a file.
  std::filesystem::create_directory(folder.path() / "missions/mission05.json");
  Content content;
  ContentProblems problems;
  EXPECT_FALSE(ContentLoader::Load(folder.path(), content, problems));
  // The whole list is compared: the gap left in the mission ids must not add a line.
  EXPECT_EQ(problems.Lines(), (std::vector<std::string>{"missions/mission05.json: is a folder, not a file"}));
}

// One fault, one line: a value that cannot be read raises no second line from the rules that
// would have used it (a mission that cannot be read leaves no gap and no missing mission; a
// refused star fraction or debris count is not compared further).
TEST(BrokenContentTest, OneFaultGivesOneLine) {
  // Like BrokenCase but without erase, which no case here needs.
  struct Case {
    const char* file;
    const char* pointer;
    json value;
    const char* expected;
  };
  const char* const m3 = "missions/mission03.json";
  // The first three cases leave mission 3 without a usable levelID in different ways: text that
  // does not parse, a wrong type and a negative number. None may lead to a second line about a
  // gap. The last two spoil a value that another rule compares: the star fractions with each
  // other, and a debris count with the rock that breaks into it.
  const Case cases[] = {
      {m3, "", "{\"levelID\": 2,", "missions/mission03.json: not valid JSON: "},
      {m3, "/levelID", "two", "missions/mission03.json: levelID: must be a whole number, not \"two\""},
      {m3, "/levelID", -1, "missions/mission03.json: levelID: must not be negative, got -1"},
      {m3, "/firstStarPercentage", 1.5, "missions/mission03.json: firstStarPercentage: must be at most 1, got 1.5"},
      {"obstacles.json", "/obstacleDatas/2/debrisPieces", 1000, "obstacleDatas[2].debrisPieces: must be at most 64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // A new folder per case, so the change made for one case can't add a problem to the next.
    ContentTestFolder folder;
    if (std::string(c.pointer).empty())
      folder.Write(c.file, c.value.get<std::string>());
    else
      folder.Patch(c.file, c.pointer, c.value);
    Content content;
    ContentProblems problems;
    EXPECT_FALSE(ContentLoader::Load(folder.path(), content, problems));
    // The exact count is the point of this test; the text is checked after it to make sure that
    // the one line is the right one.
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_TRUE(problems.Contains(c.expected)) << Joined(problems);
  }
}

TEST(BrokenContentTest, TooLargeFileIsRefusedUnread) {
  ContentTestFolder folder;
  // The padding alone is as long as the limit, so the text around it takes the file just over. It
  // is valid JSON, which leaves the size as the reason for refusal.
  folder.Write("game.json", "{\"playerDataVersion\": 1, \"premiumVersion\": false, \"pad\": \"" +
                                std::string(StrictJson::kMaxFileBytes, ' ') + "\"}");
  Content content;
  ContentProblems problems;
  EXPECT_FALSE(ContentLoader::Load(folder.path(), content, problems));
  // A single line shows that the size check ends the work on this file and that nothing is said
  // about its content.
  EXPECT_EQ(problems.size(), 1u) << Joined(problems);
  EXPECT_TRUE(problems.Contains("game.json: is larger than " + std::to_string(StrictJson::kMaxFileBytes) + " bytes"))
      << Joined(problems);
}

// Sums that do not fit a score are refused by the check and by --fix-scores, never wrapped.
TEST(MissionScoresTest, YieldBeyondAScoreIsRefused) {
  ContentTestFolder folder;
  // The highest score the loader accepts, as is the 1000 used for the number of rocks below. The
  // values pass one by one and only their sum is too large.
  folder.Patch("obstacles.json", "/obstacleDatas/0/score", 1000000);  // Ast_S1
  // Wave 3 of mission 1 as three groups of a thousand small rocks (its first group, three times).
  nlohmann::ordered_json group = nlohmann::ordered_json::parse(folder.Text(kM1))["waveDatas"][2]["obstacles"][0];
  group["obstacleName"] = "Ast_S1";
  group["number"] = 1000;
  // Three groups of 1000 rocks at 1000000 points make 3000000000, above the 2147483647 an int can
  // hold. Two groups would still have fitted, at 2000000000.
  folder.Patch(kM1, "/waveDatas/2/obstacles", nlohmann::ordered_json::array({group, group, group}));
  // Read after the patches, so it is the text Fix must leave alone.
  const std::string before = folder.Text(kM1);
  Content content;
  ContentProblems problems;
  ASSERT_TRUE(ContentLoader::Load(folder.path(), content, problems)) << Joined(problems);
  // The yield has to be computed in a type wider than int; in an int this sum would overflow
  // before it could be refused.
  EXPECT_EQ(MissionScores::WaveYield(content.levelDatas[0]->waveDatas[2], content.obstacleScores), 3000000000LL);
  MissionScores::Check(content, problems);
  EXPECT_TRUE(
      problems.Contains("missions/mission01.json: waveDatas[2].waveScore: the wave can yield 3000000000 points, "
                        "more than a score can hold (2147483647)"))
      << Joined(problems);
  // The message is cut after its first two digits because the other waves add to the three
  // thousand million and their exact yield is not fixed here.
  EXPECT_TRUE(problems.Contains("missions/mission01.json: levelScore: the waves can yield 30"));

  ContentProblems fixProblems;
  MissionScores::Fix(folder.path(), content, fixProblems);  // the other missions' scores fit and are written
  EXPECT_TRUE(fixProblems.Contains("missions/mission01.json: waveDatas[2].waveScore: the wave can yield 3000000000"))
      << Joined(fixProblems);
  // A mission with a score that does not fit is not written at all, so no half-corrected file is
  // left.
  EXPECT_EQ(folder.Text(kM1), before);
}

// The game refuses to start on everything the content check reports.
TEST(BrokenContentTest, GameStartRefusesWhatTheCheckReports) {
  // Covers faults found at different stages: the first passes the load and is caught by the score
  // check, the second is a file that does not parse, and the third is a value out of range.
  struct Case {
    const char* file;
    const char* pointer;
    json value;
    const char* expected;
  };
  const Case cases[] = {
      {kM1, "/levelScore", 5, "missions/mission01.json: levelScore: is 5 but the waves can yield"},
      {"sounds.json", "", "not json", "sounds.json: not valid JSON"},
      {kM1, "/waveDatas/0/obstacles/0/speed", 1e300, "speed: must be at most 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ContentTestFolder folder;
    if (std::string(c.pointer).empty())
      folder.Write(c.file, c.value.get<std::string>());
    else
      folder.Patch(c.file, c.pointer, c.value);
    // LoadForGame gives back no list of problems, so the log is the one place to find them.
    engine::log::Capture cap;
    Content content;
    EXPECT_FALSE(ContentLoader::LoadForGame(folder.path(), content));
    EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, c.expected));
    // The total of 1 also shows that the fault is not reported twice by the two stages.
    EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, "CONTENT HAS 1 PROBLEM(S); THE GAME CANNOT START"));
  }
}

// The pages the settings screen opens in the player's browser: web addresses only.
TEST(BrokenContentTest, ThePagesMustBeWebAddresses) {
  // Two addresses with another scheme, and one with the right scheme but a space in it: the start
  // of the text alone does not decide.
  for (const char* page : {"file:///etc/passwd", "javascript:alert(1)", "https://ok.example/a b"}) {
    SCOPED_TRACE(page);
    ContentTestFolder folder;
    folder.Patch("game.json", "/makerWebPage", page);
    Content content;
    ContentProblems problems;
    EXPECT_FALSE(ContentLoader::Load(folder.path(), content, problems));
    EXPECT_TRUE(problems.Contains("game.json: makerWebPage: must be an http:// or https:// address"))
        << Joined(problems);
  }
}

// Reading only the changed files over loaded content must tell exactly what a whole load of the
// folder so changed tells: the fuzz target relies on it to read one file a run.
TEST(ContentLoadChangedTest, GivesTheProblemsOfAWholeLoad) {
  ContentProblems readProblems;
  // Reading and loading are separate steps with their own problem lists. Here the texts are read
  // once and kept, so the cases below can change them in memory without touching the disk.
  const ContentFiles shipped = ContentLoader::ReadFolder(ContentTestFolder::Shipped(), readProblems);
  ASSERT_TRUE(readProblems.empty()) << Joined(readProblems);
  Content base;
  ContentProblems baseProblems;
  // The base must load without problems, since LoadChanged builds on it in each case.
  ASSERT_TRUE(ContentLoader::LoadFiles(shipped, base, baseProblems)) << Joined(baseProblems);

  // Gives the text of a shipped file with one or two values replaced. It works on a fresh parse
  // each time, so the shipped texts stay as they are for later cases. A pointer to a key that does
  // not exist adds it.
  auto patched = [&](const char* file, const char* pointer, const json& value, const char* pointer2 = nullptr,
                     const json& value2 = nullptr) {
    json doc = json::parse(*shipped.at(file));
    doc[json::json_pointer(pointer)] = value;
    if (pointer2) doc[json::json_pointer(pointer2)] = value2;
    return doc.dump();
  };
  const char* m1 = "missions/mission01.json";
  const char* m5 = "missions/mission05.json";
  const char* m13 = "missions/mission13.json";
  // The changed files of one case, by name. A file set to nullopt stands for one that could not be
  // read.
  struct Case {
    const char* name;
    ContentFiles changed;
    // False by default, so a case that should load must say so.
    bool ok = false;  // what both loads must say
  };
  // The shipped missions have the ids 0 to 11. Moving mission 5 to id 1 clashes with mission 2,
  // and moving it to 40 leaves its own place empty. A thirteenth file with id 12 continues the row
  // and is accepted, while id 13 would skip 12. It is made from the text of mission 12, as there
  // is no shipped file to start from.
  const Case cases[] = {
      {"unchanged texts",
       {{m1, *shipped.at(m1)}, {ContentLoader::kGameFile, *shipped.at(ContentLoader::kGameFile)}},
       true},
      {"not JSON", {{m1, "{\"levelID\": 0,"}}},
      // Whoever failed to read them said so; the loader adds nothing, not even the gap they leave.
      {"unreadable", {{m1, std::nullopt}, {ContentLoader::kGameFile, std::nullopt}}, true},
      {"duplicate levelID", {{m5, patched(m5, "/levelID", 1)}}},
      {"gap", {{m5, patched(m5, "/levelID", 40)}}},
      {"no levelID and a bad value", {{m1, patched(m1, "/levelID", "zero")}, {m5, patched(m5, "/scoreRatio", -1)}}},
      {"unknown expedition",
       {{m5, patched(m5, "/unlockLevelDatas/0",
                     {{"levelType", "Expedition"}, {"levelId", 99}, {"unlockType", "Complete"}})}}},
      {"follow-up beyond the catalog", {{m1, patched(m1, "/autoLoadLevel", true, "/autoLevelId", 30)}}},
      {"a mission added", {{m13, patched("missions/mission12.json", "/levelID", 12)}}, true},
      {"a mission added after a gap", {{m13, patched("missions/mission12.json", "/levelID", 13)}}},
      {"bad page",
       {{ContentLoader::kGameFile, patched(ContentLoader::kGameFile, "/makerWebPage", "file:///etc/passwd")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContentFiles whole = shipped;
    // Assigning by name replaces a shipped text or adds a new file, which covers the cases with a
    // thirteenth mission.
    for (const auto& [name, text] : c.changed) whole[name] = text;
    Content full, changed;
    ContentProblems fullProblems, changedProblems;
    const bool fullOk = ContentLoader::LoadFiles(whole, full, fullProblems);
    // This load sees just the changed texts and has to take the rest from base, including the ids
    // and unlock targets it checks them against.
    const bool changedOk = ContentLoader::LoadChanged(base, c.changed, changed, changedProblems);
    EXPECT_EQ(fullOk, c.ok) << Joined(fullProblems);
    EXPECT_EQ(changedOk, c.ok);
    // The lines must match in order as well as in text.
    EXPECT_EQ(fullProblems.Lines(), changedProblems.Lines());
    EXPECT_EQ(full.missionFiles, changed.missionFiles);
    // Has to stop the test when the sizes differ, because the loop indexes both lists by the
    // length of the first.
    ASSERT_EQ(full.levelDatas.size(), changed.levelDatas.size());
    for (size_t i = 0; i < full.levelDatas.size(); ++i) {
      EXPECT_EQ(full.levelDatas[i]->levelID, changed.levelDatas[i]->levelID);
      EXPECT_EQ(full.levelDatas[i]->scoreRatio, changed.levelDatas[i]->scoreRatio);
    }
    // Read for failed loads too, so both ways of loading must leave gamePData set even when
    // game.json was bad or unreadable.
    EXPECT_EQ(full.gamePData->makerWebPage, changed.gamePData->makerWebPage);
    EXPECT_EQ(full.gamePData->playerDataVersion, changed.gamePData->playerDataVersion);
  }
  // The catalogs are read only by a whole load.
  Content out;
  ContentProblems problems;
  // The name alone is the reason for refusal: a catalog is turned away with a problem of its own,
  // not silently skipped.
  EXPECT_FALSE(ContentLoader::LoadChanged(base, {{ContentLoader::kSkinsFile, "{}"}}, out, problems));
  EXPECT_TRUE(problems.Contains("skins.json: only game.json and the mission files can be read again"))
      << Joined(problems);
}
