// The reference saves written by .NET: each reads to exactly its JSON (and, with capacities, its
// meta JSON), and writing the read record again gives the file's bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "StreamBytes.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "persistence/PlayerDataGraph.h"
#include "persistence/SaveFileDump.h"
#include "persistence/ShopUDataGraph.h"

using nlohmann::ordered_json;
using testing_support::Fixture;
using testing_support::ReadBytes;

namespace {
// Same keys in the same order; numbers equal as integers, or as 32-bit floats when either side
// is fractional (the files are written with float precision, not double).
void ExpectSameJson(const ordered_json& expected, const ordered_json& actual, const std::string& where) {
  if (expected.is_number() && actual.is_number()) {
    if (expected.is_number_integer() && actual.is_number_integer())
      EXPECT_EQ(expected.get<int64_t>(), actual.get<int64_t>()) << where;
    else
      EXPECT_EQ(expected.get<float>(), actual.get<float>()) << where;
    return;
  }
  ASSERT_EQ(expected.type_name(), std::string(actual.type_name())) << where;
  if (expected.is_object()) {
    std::vector<std::string> ek, ak;
    for (auto& [k, v] : expected.items()) ek.push_back(k);
    for (auto& [k, v] : actual.items()) ak.push_back(k);
    ASSERT_EQ(ek, ak) << where;
    for (auto& k : ek) ExpectSameJson(expected[k], actual[k], where + "." + k);
  } else if (expected.is_array()) {
    ASSERT_EQ(expected.size(), actual.size()) << where;
    for (size_t i = 0; i < expected.size(); ++i)
      ExpectSameJson(expected[i], actual[i], where + "[" + std::to_string(i) + "]");
  } else {
    EXPECT_EQ(expected, actual) << where;
  }
}

ordered_json ReadJson(const std::string& name) {
  std::ifstream in(Fixture(name));
  return ordered_json::parse(in);
}

// What a save writes for the record: straight from it, and through its graph (tools); the two must agree.
template <class Mapping, class Record>
std::vector<uint8_t> Saved(const Record& record) {
  std::vector<uint8_t> saved;
  Mapping::Write(record, saved);
  EXPECT_EQ(saved, engine::serial::NrbfWriter::Write(Mapping::ToGraph(record)));
  return saved;
}

// Reads the record the stream holds and writes it again.
std::vector<uint8_t> Rewrite(const std::vector<uint8_t>& bytes) {
  engine::serial::Graph graph;
  std::string error;
  EXPECT_TRUE(engine::serial::NrbfReader::Read(bytes, graph, error)) << error;
  Korvel::PlayerData player;
  if (Korvel::PlayerDataGraph::FromGraph(graph, player, error)) return Saved<Korvel::PlayerDataGraph>(player);
  error.clear();
  Korvel::ShopUData shop;
  EXPECT_TRUE(Korvel::ShopUDataGraph::FromGraph(graph, shop, error)) << error;
  return Saved<Korvel::ShopUDataGraph>(shop);
}

class FixtureTest : public testing::TestWithParam<const char*> {};
}  // namespace

TEST_P(FixtureTest, ReadsToItsJsonAndMetaJson) {
  const std::string name = GetParam();
  std::vector<uint8_t> bytes = ReadBytes(Fixture(name));
  ASSERT_FALSE(bytes.empty());
  for (bool meta : {false, true}) {
    ordered_json dumped;
    std::string error;
    ASSERT_TRUE(Korvel::SaveFileDump::FromBytes(bytes, meta, dumped, error)) << error;
    ExpectSameJson(ReadJson(name + (meta ? ".meta.json" : ".json")), dumped, name);
  }
}

// What `korvel save dump` prints is the reference file's text itself, float spellings included.
TEST_P(FixtureTest, DumpTextIsTheReferenceText) {
  const std::string name = GetParam();
  std::vector<uint8_t> bytes = ReadBytes(Fixture(name));
  for (bool meta : {false, true}) {
    ordered_json dumped;
    std::string error;
    ASSERT_TRUE(Korvel::SaveFileDump::FromBytes(bytes, meta, dumped, error)) << error;
    std::ifstream in(Fixture(name + (meta ? ".meta.json" : ".json")), std::ios::binary);
    std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!expected.empty() && (expected.back() == '\n' || expected.back() == '\r')) expected.pop_back();
    EXPECT_EQ(expected, Korvel::SaveFileDump::ToText(dumped)) << name << (meta ? " with capacities" : "");
  }
}

TEST_P(FixtureTest, WritingTheReadRecordGivesTheSameBytes) {
  std::vector<uint8_t> bytes = ReadBytes(Fixture(GetParam()));
  EXPECT_EQ(bytes, Rewrite(bytes));
}

INSTANTIATE_TEST_SUITE_P(ReferenceSaves, FixtureTest,
                         testing::Values("playerdata-fresh.gd", "playerdata-full.gd", "playerdata-capacity.gd",
                                         "shop-fresh.data", "shop-full.data"),
                         [](const auto& param) {
                           std::string n = param.param;
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// The writers alone, from records built in code: .NET's list growth and change counting give the
// capacities and `_version` values the reference files hold, so the bytes match exactly.
TEST(RecordWriterTest, RecordsBuiltInCodeMatchTheReferenceBytes) {
  using Korvel::PlayerData;
  PlayerData p;
  p.dataInitialized = p.isRegistered = true;
  p.firstLaunch = false;
  p.playerName =
      "\xC3\x9Cn\xC3\xAF"
      "code \xE2\x9C\x93 pilot";
  p.credits = 1234567;
  p.version = 3;
  p.lastSessionTime = engine::DateTime::FromCivil(2026, 3, 14, 15, 9, 26, engine::DateTime::Kind::Local);
  const int scores[] = {0, 1392, 2784, 4125, 5517, 6909, 8250, 9642, 11034, 12375, -1, 2147483647};
  for (int i = 0; i < 12; ++i) p.levelDatas.Add({i < 9, i < 7, scores[i], i < 7 ? i % 3 + 1 : 0});
  const float progress[] = {0.5f, 2.25f, 0, 1, 0.1f, 100.75f, -3.5f, 1e-7f};
  for (int i = 0; i < 8; ++i) p.achievementDatas.Add({100 + i, progress[i], i % 2 == 1});
  p.expeditionDatas.Add({1, true, 93.125f, 0.875f, 3600, 7});
  p.expeditionDatas.Add({2, true, 0, 0, 0, -1});
  p.expeditionDatas.Add({3, false, 3.40282347e+38f, 1.0f / 3.0f, 86400, 12});
  for (int points : {0, 15, 250, 99999}) p.corporationDatas.Add({points});
  EXPECT_EQ(ReadBytes(Fixture("playerdata-full.gd")), Saved<Korvel::PlayerDataGraph>(p));
  // No name: ObjectNull in its place, and every later id one lower.
  p.playerName.reset();
  Saved<Korvel::PlayerDataGraph>(p);

  Korvel::ShopUData shop;
  EXPECT_EQ(ReadBytes(Fixture("shop-fresh.data")), Saved<Korvel::ShopUDataGraph>(shop));
  shop.fuelUnit = 42;
  for (int i = 0; i < 10; ++i) shop.turretSkins.Add({i, i == 0 || i == 3 || i == 4 || i == 8});
  shop.turretSkinIDSelected = 3;
  shop.hasOpenShop = true;
  EXPECT_EQ(ReadBytes(Fixture("shop-full.data")), Saved<Korvel::ShopUDataGraph>(shop));
}

// A name the game keeps byte for byte is printed as valid UTF-8 JSON that cannot drive a
// terminal: broken bytes as U+FFFD (with a note), control characters escaped.
TEST(SaveDumpTest, ANameThatIsNotPlainTextIsShownSafely) {
  Korvel::PlayerData p;
  p.playerName = std::string("A\xFF\x7F\xC2\x9B[2J\x1B\xC3\xA9");
  std::vector<std::string> notes;
  const std::string text = Korvel::SaveFileDump::ToText(Korvel::SaveFileDump::ToJson(p, false, &notes));
  EXPECT_NE(text.find("\"playerName\": \"A\xEF\xBF\xBD\\u007f\\u009b[2J\\u001b\xC3\xA9\""), std::string::npos) << text;
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "playerName is not valid UTF-8: its broken bytes are shown as U+FFFD");
  p.playerName = "Gunner \xC3\xA9";
  notes.clear();
  Korvel::SaveFileDump::ToJson(p, false, &notes);
  EXPECT_TRUE(notes.empty());
}
