// A record file laid out as the game (and .NET) writes it is read straight into the record; any
// other stream goes through the object graph. Both must give the same record for every file the
// direct read takes, and the load's results and errors stay those of the graph's reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "StreamBytes.h"
#include "engine/serial/NrbfReader.h"
#include "persistence/DataSaver_BinaryFormatter.h"
#include "persistence/PlayerDataGraph.h"
#include "persistence/ShopUDataGraph.h"

using Korvel::DataSaver_BinaryFormatter;
using Korvel::PlayerData;
using Korvel::PlayerDataGraph;
using Korvel::ShopUData;
using Korvel::ShopUDataGraph;
using Status = DataSaver_BinaryFormatter::LoadStatus;

namespace {
template <class Mapping, class Record>
std::vector<uint8_t> Saved(const Record& r) {
  std::vector<uint8_t> bytes;
  Mapping::Write(r, bytes);
  return bytes;
}

// The record the graph's reading makes of the bytes, written again (bytes compare NaNs too), or
// nothing when it does not read.
template <class Mapping, class Record>
std::optional<std::vector<uint8_t>> ThroughGraph(std::span<const uint8_t> bytes) {
  engine::serial::Graph graph;
  std::string error;
  Record r;
  if (!engine::serial::NrbfReader::Read(bytes, graph, error) || !graph.Root() || !Mapping::FromGraph(graph, r, error))
    return std::nullopt;
  return Saved<Mapping>(r);
}

// Records whose streams take every form the writer has: a null or long name, lists empty, full
// and with one, a few and hundreds of spare slots (ObjectNull, ObjectNullMultiple256,
// ObjectNullMultiple), floats that are not numbers.
std::vector<std::pair<std::string, PlayerData>> PlayerRecords() {
  std::vector<std::pair<std::string, PlayerData>> records;
  records.push_back({"fresh", PlayerData()});
  PlayerData p;
  p.playerName.reset();
  p.credits = -5;
  p.lastSessionTime = engine::DateTime::FromCivil(2001, 2, 3, 4, 5, 6, engine::DateTime::Kind::Utc);
  for (int i = 0; i < 7; ++i) p.levelDatas.Add({i % 2 == 0, true, 100 * i, i});  // capacity 8: one null
  p.achievementDatas.Add({1, std::numeric_limits<float>::quiet_NaN(), true});
  p.achievementDatas.Add({2, -std::numeric_limits<float>::infinity(), false});
  records.push_back({"no name, one spare slot, NaN", p});
  PlayerData q;
  q.playerName = std::string(300, 'x') + "\xC3\xA9";  // a two-byte length
  for (int i = 0; i < 300; ++i) q.corporationDatas.Add({i});
  q.corporationDatas.Clear();  // 512 spare slots
  q.expeditionDatas.Add({3, true, 1.5f, 0.25f, 60, 9});
  records.push_back({"long name, hundreds of spare slots", q});
  return records;
}
}  // namespace

TEST(DirectReadTest, TheGamesOwnFilesAreReadStraightToTheGraphsRecord) {
  for (auto& [name, record] : PlayerRecords()) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = Saved<PlayerDataGraph>(record);
    PlayerData direct;
    ASSERT_TRUE(PlayerDataGraph::ReadDirect(bytes, direct));
    EXPECT_EQ(Saved<PlayerDataGraph>(direct), bytes);
    EXPECT_EQ((ThroughGraph<PlayerDataGraph, PlayerData>(bytes)), bytes);
    if (record.achievementDatas.empty()) {
      EXPECT_EQ(direct, record);  // (a NaN never equals itself: the bytes show that record)
    }
  }
  ShopUData shop;
  shop.fuelUnit = 42;
  for (int i = 0; i < 5; ++i) shop.turretSkins.Add({i, i == 2});
  shop.hasOpenShop = true;
  for (const ShopUData& s : {ShopUData(), shop}) {
    const std::vector<uint8_t> bytes = Saved<ShopUDataGraph>(s);
    ShopUData direct;
    ASSERT_TRUE(ShopUDataGraph::ReadDirect(bytes, direct));
    EXPECT_EQ(direct, s);
  }
  // .NET's own files: every reference save.
  for (const char* name : {"playerdata-fresh.gd", "playerdata-full.gd", "playerdata-capacity.gd"}) {
    const std::vector<uint8_t> bytes = testing_support::ReadBytes(testing_support::Fixture(name));
    PlayerData direct;
    ASSERT_TRUE(PlayerDataGraph::ReadDirect(bytes, direct)) << name;
    EXPECT_EQ(Saved<PlayerDataGraph>(direct), bytes) << name;
    EXPECT_EQ((ThroughGraph<PlayerDataGraph, PlayerData>(bytes)), bytes) << name;
  }
  for (const char* name : {"shop-fresh.data", "shop-full.data"}) {
    const std::vector<uint8_t> bytes = testing_support::ReadBytes(testing_support::Fixture(name));
    ShopUData direct;
    ASSERT_TRUE(ShopUDataGraph::ReadDirect(bytes, direct)) << name;
    EXPECT_EQ(Saved<ShopUDataGraph>(direct), bytes) << name;
  }
}

// Every one-byte change, insertion, deletion and truncation of a reference save: what the direct
// read takes is exactly a stream the writer gives, and the graph reads it to the same record;
// the rest is left to the graph, which loads or refuses it as before.
TEST(DirectReadTest, WhateverIsReadStraightTheGraphReadsTheSame) {
  for (const char* name : {"playerdata-full.gd", "playerdata-capacity.gd"}) {
    const std::vector<uint8_t> original = testing_support::ReadBytes(testing_support::Fixture(name));
    ASSERT_FALSE(original.empty()) << name;
    size_t taken = 0, left = 0;
    auto check = [&](const std::vector<uint8_t>& bytes, const std::string& what) {
      PlayerData direct;
      if (!PlayerDataGraph::ReadDirect(bytes, direct)) {
        ++left;
        return;
      }
      ++taken;
      ASSERT_EQ(Saved<PlayerDataGraph>(direct), bytes) << name << ": " << what;
      ASSERT_EQ((ThroughGraph<PlayerDataGraph, PlayerData>(bytes)), bytes) << name << ": " << what;
    };
    for (size_t at = 0; at < original.size(); ++at) {
      for (int value : {0x00, 0x01, 0x02, 0x7F, 0x80, 0xFF, original[at] ^ 0x01, original[at] ^ 0x40}) {
        std::vector<uint8_t> bytes = original;
        bytes[at] = uint8_t(value);
        check(bytes, "byte " + std::to_string(at) + " = " + std::to_string(value));
      }
      std::vector<uint8_t> shorter = original;
      shorter.erase(shorter.begin() + std::ptrdiff_t(at));
      check(shorter, "byte " + std::to_string(at) + " removed");
      std::vector<uint8_t> longer = original;
      longer.insert(longer.begin() + std::ptrdiff_t(at), uint8_t(0));
      check(longer, "a zero inserted at " + std::to_string(at));
      check({original.begin(), original.begin() + std::ptrdiff_t(at)}, "cut at " + std::to_string(at));
      if (HasFatalFailure()) return;
    }
    // Values change freely (a score, a float's bits: about a thousand changes); the layout's
    // bytes do not (most of the file).
    EXPECT_GT(taken, 500u) << name;
    EXPECT_GT(left, original.size() * 4) << name;
  }
}

// What the direct read leaves to the graph still loads, and a fault is the graph's error.
TEST(DirectReadTest, OtherLayoutsLoadThroughTheGraphAndFaultsKeepTheirErrors) {
  PlayerData record;
  record.credits = 31;
  record.levelDatas.Add({true, false, 7, 2});
  const std::vector<uint8_t> bytes = Saved<PlayerDataGraph>(record);
  auto at = [&](const std::vector<uint8_t>& pattern) {
    auto it = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    EXPECT_NE(it, bytes.end());
    return size_t(it - bytes.begin());
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    Status status;
    const char* exception;
    const char* error;  // a fragment; for Loaded, empty
  };
  std::vector<uint8_t> boolTwo = bytes;
  {
    // The root's three Booleans precede the name's BinaryObjectString record (6, id 3).
    const size_t name = at({6, 3, 0, 0, 0});
    boolTwo[name - 1] = 2;  // firstLaunch: .NET reads any byte but 0 as true
  }
  std::vector<uint8_t> truncated(bytes.begin(), bytes.end() - 3);
  std::vector<uint8_t> lateDate = bytes;
  {
    const size_t credits = at({31, 0, 0, 0});
    for (size_t k = 0; k < 8; ++k) lateDate[credits + 8 + k] = 0xFF;  // after credits and version
    lateDate[credits + 15] = 0x3F;                                     // Unspecified kind, huge ticks
  }
  std::vector<Case> cases = {
      {"a Boolean byte of 2", boolTwo, Status::Loaded, "", ""},
      {"truncated", truncated, Status::Damaged, "SerializationException", "the stream ends early"},
      {"a shop record", Saved<ShopUDataGraph>(ShopUData()), Status::Damaged, "InvalidCastException",
       "the stream's root is Korvel.ShopUData"},
      {"a date past the year 9999", lateDate, Status::Damaged, "InvalidCastException", "ticks beyond the year 9999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData direct;
    EXPECT_FALSE(PlayerDataGraph::ReadDirect(c.bytes, direct));
    PlayerData loaded;
    std::string error;
    const char* exception = "";
    EXPECT_EQ(DataSaver_BinaryFormatter::FromBytes(c.bytes, loaded, error, &exception), c.status);
    EXPECT_STREQ(exception, c.exception);
    if (c.status == Status::Loaded) {
      EXPECT_EQ(error, "");
      EXPECT_EQ(loaded, record);  // firstLaunch was true already
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}
