// The reader takes any valid stream, not just the layout our writer produces: records in another
// order, forward references, inline elements, untyped class records, other ids, every primitive
// type and every array form.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "StreamBytes.h"
#include "engine/log/Log.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "persistence/PlayerDataGraph.h"
#include "persistence/SaveAssembly.h"
#include "persistence/ShopUDataGraph.h"

using namespace engine::serial;
using testing_support::StreamBytes;
using BT = StreamBytes::BT;
using PT = StreamBytes::PT;
using RT = StreamBytes::RT;

namespace {
Graph MustRead(const std::vector<uint8_t>& bytes) {
  Graph g;
  std::string error;
  EXPECT_TRUE(NrbfReader::Read(bytes, g, error)) << error;
  return g;
}

const Value& MemberOf(const Graph& g, int32_t id, const std::string& member) {
  const Object* o = g.Find(id);
  EXPECT_NE(o, nullptr);
  int i = g.LayoutOf(*o).MemberIndex(member);
  EXPECT_GE(i, 0) << member;
  return o->values[size_t(i)];
}
}  // namespace

TEST(NrbfReaderTest, PlayerDataInAnotherValidOrderMapsToTheSameRecord) {
  const std::string listName =
      "System.Collections.Generic.List`1[[Korvel.PlayerData+PlayerLevelData, Other, Version=9.0.0.0]]";
  StreamBytes s;
  s.Header(100).Library(5, Korvel::kSaveAssembly);
  // The list comes first, untyped, and refers forward to its array.
  s.Rec(RT::SystemClassWithMembers).ClassInfo(300, listName, {"_items", "_size", "_version"});
  s.Ref(400).Rec(RT::MemberPrimitiveTyped).U8(uint8_t(PT::Int32)).I32(2);
  s.Rec(RT::MemberPrimitiveTyped).U8(uint8_t(PT::Int32)).I32(9);
  // The root: some members missing, the rest in another order, one unknown; the name inline.
  s.Rec(RT::ClassWithMembersAndTypes)
      .ClassInfo(100, "Korvel.PlayerData", {"credits", "playerName", "levelDatas", "extra"});
  s.Raw({uint8_t(BT::Primitive), uint8_t(BT::String), uint8_t(BT::SystemClass), uint8_t(BT::Primitive)});
  s.U8(uint8_t(PT::Int32)).Str(listName).U8(uint8_t(PT::Int64)).I32(5);
  s.I32(77).String(101, "Zed").Ref(300).U64(5);
  // The array holds its elements inline: a full class record, then one against its metadata.
  s.Rec(RT::ArraySingleObject).I32(400).I32(3);
  s.Rec(RT::ClassWithMembersAndTypes).ClassInfo(401, "Korvel.PlayerData+PlayerLevelData", {"stars", "unlocked"});
  s.Raw({uint8_t(BT::Primitive), uint8_t(BT::Primitive), uint8_t(PT::Int32), uint8_t(PT::Boolean)}).I32(5);
  s.I32(3).U8(1);
  s.Rec(RT::ClassWithId).I32(-402).I32(401).I32(1).U8(0);
  s.Null().End();

  Graph g = MustRead(s.bytes);
  Korvel::PlayerData p;
  std::string error;
  ASSERT_TRUE(Korvel::PlayerDataGraph::FromGraph(g, p, error)) << error;
  EXPECT_EQ(p.credits, 77);
  EXPECT_EQ(p.playerName, "Zed");
  ASSERT_EQ(p.levelDatas.size(), 2u);
  EXPECT_EQ(p.levelDatas[0], (Korvel::PlayerData::PlayerLevelData{true, false, 0, 3}));
  EXPECT_EQ(p.levelDatas[1], (Korvel::PlayerData::PlayerLevelData{false, false, 0, 1}));
  EXPECT_EQ(p.levelDatas.Capacity(), 3);
  EXPECT_EQ(p.levelDatas.Version(), 9);
  // Members the stream lacks keep the constructor's values.
  EXPECT_TRUE(p.firstLaunch);
  EXPECT_EQ(p.version, 0);
  EXPECT_TRUE(p.achievementDatas.empty());
}

TEST(NrbfReaderTest, EveryPrimitiveTypeReadsAndWritesBack) {
  StreamBytes s;
  s.Header(1).Library(2, "Lib");
  s.Rec(RT::ClassWithMembersAndTypes)
      .ClassInfo(
          1, "AllTypes",
          {"b", "u8", "c", "d", "f64", "i16", "i32", "i64", "s8", "f32", "span", "t", "u16", "u32", "u64", "boxed"});
  for (int i = 0; i < 15; ++i) s.U8(uint8_t(BT::Primitive));
  s.U8(uint8_t(BT::Object));
  for (PT t : {PT::Boolean, PT::Byte, PT::Char, PT::Decimal, PT::Double, PT::Int16, PT::Int32, PT::Int64, PT::SByte,
               PT::Single, PT::TimeSpan, PT::DateTime, PT::UInt16, PT::UInt32, PT::UInt64})
    s.U8(uint8_t(t));
  s.I32(2);
  s.U8(1).U8(0xFE).Raw({0xE2, 0x9C, 0x93}).Str("-123.45").U64(0x3FF8000000000000ull);  // ✓, 1.5
  s.Raw({0xFE, 0xFF}).I32(-7).U64(uint64_t(-9)).U8(0xFD).I32(0x40200000);              // -2, 2.5f
  s.U64(600000000).U64(0x88DE81DBAE94D700ull).Raw({0xFF, 0xFF}).I32(-1).U64(~0ull);
  s.Rec(RT::MemberPrimitiveTyped).U8(uint8_t(PT::Char)).U8('A');
  s.End();

  Graph g = MustRead(s.bytes);
  auto v = [&](const char* m) { return MemberOf(g, 1, m); };
  EXPECT_TRUE(v("b").AsBool());
  EXPECT_EQ(v("u8").bits, 0xFEu);
  EXPECT_EQ(v("c").bits, 0x2713u);
  EXPECT_EQ(g.DecimalText(v("d")), "-123.45");
  EXPECT_EQ(v("f64").AsDouble(), 1.5);
  EXPECT_EQ(int16_t(v("i16").bits), -2);
  EXPECT_EQ(v("i32").AsInt32(), -7);
  EXPECT_EQ(v("i64").AsInt64(), -9);
  EXPECT_EQ(int8_t(v("s8").bits), -3);
  EXPECT_EQ(v("f32").AsSingle(), 2.5f);
  EXPECT_EQ(v("span").AsInt64(), 600000000);
  EXPECT_EQ(v("t").bits, 0x88DE81DBAE94D700ull);
  EXPECT_EQ(v("u16").bits, 0xFFFFu);
  EXPECT_EQ(v("u32").bits, 0xFFFFFFFFu);
  EXPECT_EQ(v("u64").bits, ~0ull);
  EXPECT_TRUE(v("boxed").Is(PrimitiveType::Char));
  EXPECT_EQ(v("boxed").bits, uint64_t('A'));
  EXPECT_EQ(NrbfWriter::Write(g), s.bytes);
}

TEST(NrbfReaderTest, EveryArrayFormReadsAndWritesBack) {
  StreamBytes s;
  s.Header(1).Library(2, "Lib");
  s.Rec(RT::ClassWithMembersAndTypes).ClassInfo(1, "Arrays", {"rect", "jag", "strs", "dbl"});
  s.Raw({uint8_t(BT::Object), uint8_t(BT::Object), uint8_t(BT::StringArray), uint8_t(BT::PrimitiveArray),
         uint8_t(PT::Double)});
  s.I32(2).Ref(3).Ref(4).Ref(5).Ref(6);
  // int[2,3] with lower bounds 1 and -1
  s.Rec(RT::BinaryArray).I32(3).U8(uint8_t(BinaryArrayType::RectangularOffset)).I32(2).I32(2).I32(3).I32(1).I32(-1);
  s.U8(uint8_t(BT::Primitive)).U8(uint8_t(PT::Int32));
  for (int i = 0; i < 6; ++i) s.I32(i * 10);
  // int[][] with two rows and a null
  s.Rec(RT::BinaryArray).I32(4).U8(uint8_t(BinaryArrayType::Jagged)).I32(1).I32(3);
  s.U8(uint8_t(BT::PrimitiveArray)).U8(uint8_t(PT::Int32)).Ref(7).Ref(8).Null();
  // string[] {"a", null, null, "b", "a" again}
  s.Rec(RT::ArraySingleString).I32(5).I32(5).String(9, "a").Rec(RT::ObjectNullMultiple256).U8(2).String(10, "b").Ref(9);
  s.Rec(RT::ArraySinglePrimitive).I32(6).I32(1).U8(uint8_t(PT::Double)).U64(0x4000000000000000ull);
  s.Rec(RT::ArraySinglePrimitive).I32(7).I32(1).U8(uint8_t(PT::Int32)).I32(42);
  s.Rec(RT::ArraySinglePrimitive).I32(8).I32(0).U8(uint8_t(PT::Int32));
  s.End();

  Graph g = MustRead(s.bytes);
  const Object* rect = g.Find(3);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->length, 6);
  EXPECT_EQ(g.ShapeOf(*rect).lengths, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(g.ShapeOf(*rect).lowerBounds, (std::vector<int32_t>{1, -1}));
  EXPECT_EQ(g.PrimitiveAt(*rect, 5).AsInt32(), 50);
  EXPECT_EQ(g.Find(4)->values[2].kind, Value::Kind::Null);
  EXPECT_EQ(g.PrimitiveAt(*g.Find(7), 0).AsInt32(), 42);
  const Object* strs = g.Find(5);
  ASSERT_EQ(strs->values.size(), 4u);  // the null run stays folded
  EXPECT_EQ(strs->values[1], Value::Nulls(2));
  EXPECT_EQ(strs->values[3], Value::Ref(9));
  EXPECT_EQ(g.Find(9)->data, "a");
  EXPECT_EQ(NrbfWriter::Write(g), s.bytes);
}

namespace {
const std::string kLevelClass = "Korvel.PlayerData+PlayerLevelData";
const std::string kLevelList =
    "System.Collections.Generic.List`1[[" + kLevelClass + ", " + std::string(Korvel::kSaveAssembly) + "]]";

// A player record (id 1) with a name, credits and a level list (id 3) whose `_items` (id 4) hold
// `slots` over `capacity` and whose `_size` is `size`. The level records are written after
// the root, as `levels` (forward references); the name's slot is `name`.
std::vector<uint8_t> PlayerStream(const StreamBytes& name, int32_t size, int32_t capacity, const StreamBytes& slots,
                                  const StreamBytes& levels) {
  StreamBytes s;
  s.Header(1).Library(2, Korvel::kSaveAssembly);
  s.Rec(RT::ClassWithMembersAndTypes).ClassInfo(1, "Korvel.PlayerData", {"playerName", "credits", "levelDatas"});
  s.Raw({uint8_t(BT::String), uint8_t(BT::Primitive), uint8_t(BT::SystemClass)})
      .U8(uint8_t(PT::Int32))
      .Str(kLevelList)
      .I32(2);
  s.Append(name).I32(1234567).Ref(3);
  s.Rec(RT::SystemClassWithMembersAndTypes).ClassInfo(3, kLevelList, {"_items", "_size", "_version"});
  s.Raw({uint8_t(BT::Class), uint8_t(BT::Primitive), uint8_t(BT::Primitive)}).Str(kLevelClass + "[]").I32(2);
  s.Raw({uint8_t(PT::Int32), uint8_t(PT::Int32)}).Ref(4).I32(size).I32(7);
  s.Rec(RT::BinaryArray).I32(4).U8(uint8_t(BinaryArrayType::Single)).I32(1).I32(capacity);
  s.U8(uint8_t(BT::Class)).Str(kLevelClass).I32(2).Append(slots);
  s.Append(levels);
  return s.End().bytes;
}

// Level records 10 (unlocked, 3 stars) and 11 (locked, 1 star), the second against the first's
// metadata.
StreamBytes TwoLevels() {
  StreamBytes s;
  s.Rec(RT::ClassWithMembersAndTypes).ClassInfo(10, kLevelClass, {"unlocked", "stars"});
  s.Raw({uint8_t(BT::Primitive), uint8_t(BT::Primitive), uint8_t(PT::Boolean), uint8_t(PT::Int32)}).I32(2);
  s.U8(1).I32(3);
  s.Rec(RT::ClassWithId).I32(11).I32(10).U8(0).I32(1);
  return s;
}

StreamBytes Name(const std::string& text) { return StreamBytes().String(20, text); }
}  // namespace

// Streams that .NET's BinaryFormatter reads back load too: null entries in lists (each null
// record kind), entries shared between slots, strings by reference, null runs standing for a
// member, any non-zero Boolean byte. A null entry becomes a fresh entry, with a warning naming it.
TEST(NrbfReaderTest, EveryStreamDotNetReadsLoads) {
  using Level = Korvel::PlayerData::PlayerLevelData;
  const Level l10{true, false, 0, 3}, l11{false, false, 0, 1}, fresh{};
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<Level> levels;
    std::optional<std::string> playerName;
    const char* warning;  // a fragment of the expected warning, or null for none
  };
  const StreamBytes two = TwoLevels();
  const Case cases[] = {
      {"plain",
       PlayerStream(Name("Ace"), 2, 4, StreamBytes().Ref(10).Ref(11).Rec(RT::ObjectNullMultiple256).U8(2), two),
       {l10, l11},
       "Ace",
       nullptr},
      {"ObjectNull inside the size",
       PlayerStream(Name("Ace"), 3, 4, StreamBytes().Ref(10).Null().Ref(11).Null(), two),
       {l10, fresh, l11},
       "Ace",
       "Korvel.PlayerData.levelDatas[1] is null: read as a fresh entry"},
      {"ObjectNullMultiple256 inside the size",
       PlayerStream(Name("Ace"), 4, 4, StreamBytes().Ref(10).Rec(RT::ObjectNullMultiple256).U8(2).Ref(11), two),
       {l10, fresh, fresh, l11},
       "Ace",
       "levelDatas: 2 entries are null (the first is [1])"},
      {"ObjectNullMultiple inside and past the size",
       PlayerStream(Name("Ace"), 3, 6, StreamBytes().Ref(11).Ref(10).Rec(RT::ObjectNullMultiple).I32(4), two),
       {l11, l10, fresh},
       "Ace",
       "levelDatas[2] is null"},
      {"two ObjectNull records in a row",
       PlayerStream(Name("Ace"), 3, 3, StreamBytes().Null().Null().Ref(10), two),
       {fresh, fresh, l10},
       "Ace",
       "2 entries are null (the first is [0])"},
      {"one entry in two slots",
       PlayerStream(Name("Ace"), 3, 4, StreamBytes().Ref(11).Ref(10).Ref(11).Null(), two),
       {l11, l10, l11},
       "Ace",
       nullptr},
      {"the name by reference, written later",
       PlayerStream(StreamBytes().Ref(30), 1, 1, StreamBytes().Ref(10), StreamBytes(two).String(30, "Zed")),
       {l10},
       "Zed",
       nullptr},
      {"ObjectNullMultiple256 for the name",
       PlayerStream(StreamBytes().Rec(RT::ObjectNullMultiple256).U8(1), 1, 1, StreamBytes().Ref(10), two),
       {l10},
       std::nullopt,
       nullptr},
      {"ObjectNullMultiple for the name",
       PlayerStream(StreamBytes().Rec(RT::ObjectNullMultiple).I32(3), 1, 1, StreamBytes().Ref(10), two),
       {l10},
       std::nullopt,
       nullptr},
  };
  for (const Case& c : cases) {
    engine::log::Capture log;
    Graph g;
    std::string error;
    ASSERT_TRUE(NrbfReader::Read(c.bytes, g, error)) << c.name << ": " << error;
    Korvel::PlayerData p;
    ASSERT_TRUE(Korvel::PlayerDataGraph::FromGraph(g, p, error)) << c.name << ": " << error;
    EXPECT_EQ(std::vector<Level>(p.levelDatas.begin(), p.levelDatas.end()), c.levels) << c.name;
    EXPECT_EQ(p.playerName, c.playerName) << c.name;
    EXPECT_EQ(p.credits, 1234567) << c.name << ": the rest of the record is kept";
    EXPECT_EQ(p.levelDatas.Version(), 7) << c.name;
    if (c.warning)
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << c.name;
    else
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << c.name;
  }
}

TEST(NrbfReaderTest, AnyNonZeroBooleanByteReadsAsTrue) {
  StreamBytes s;
  s.Header(1).Rec(RT::SystemClassWithMembersAndTypes).ClassInfo(1, "Flags", {"a", "b"});
  s.Raw({uint8_t(BT::Primitive), uint8_t(BT::Object), uint8_t(PT::Boolean)});
  s.U8(2).Rec(RT::MemberPrimitiveTyped).U8(uint8_t(PT::Boolean)).U8(0xFF).End();
  Graph g = MustRead(s.bytes);
  EXPECT_EQ(MemberOf(g, 1, "a"), Value::Bool(true));
  EXPECT_EQ(MemberOf(g, 1, "b"), Value::Bool(true));
}

// .NET writes one null as ObjectNull, 2 to 255 as ObjectNullMultiple256 (a one-byte count) and
// more as ObjectNullMultiple; a run of 256 in the one-byte form would read as a run of 0.
TEST(NrbfWriterTest, NullRunsTakeTheRecordThatHoldsTheirCount) {
  struct Case {
    int32_t nulls;
    std::vector<uint8_t> record;
  };
  const Case cases[] = {
      {1, {uint8_t(RT::ObjectNull)}},
      {2, {uint8_t(RT::ObjectNullMultiple256), 2}},
      {255, {uint8_t(RT::ObjectNullMultiple256), 255}},
      {256, {uint8_t(RT::ObjectNullMultiple), 0, 1, 0, 0}},
      {257, {uint8_t(RT::ObjectNullMultiple), 1, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    // A shop record with one skin in a list of capacity 1 + nulls: the array's slots end in the run.
    Korvel::ShopUData shop;
    shop.turretSkins.Restore({{4, true}}, 1 + c.nulls, 1);
    const std::vector<uint8_t> bytes = NrbfWriter::Write(Korvel::ShopUDataGraph::ToGraph(shop));
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), c.record.begin(), c.record.end()), bytes.end()) << c.nulls;
    std::vector<uint8_t> saved;  // what a save writes, straight from the record
    Korvel::ShopUDataGraph::Write(shop, saved);
    EXPECT_EQ(saved, bytes) << c.nulls;
    Graph g = MustRead(bytes);
    Korvel::ShopUData back;
    std::string error;
    ASSERT_TRUE(Korvel::ShopUDataGraph::FromGraph(g, back, error)) << c.nulls << ": " << error;
    EXPECT_EQ(back.turretSkins.Capacity(), 1 + c.nulls);
    EXPECT_EQ(back, shop) << c.nulls;
    EXPECT_EQ(NrbfWriter::Write(g), bytes) << c.nulls;
  }
}

// The reader keeps slots in shared chunks, and a large array's slots as a chunk of their own:
// lists around and beyond those sizes read back whole, entry for entry.
TEST(NrbfReaderTest, LongListsReadBackWhole) {
  for (int entries : {255, 256, 1024, 1025, 4097, 16384}) {
    Korvel::PlayerData p;
    for (int i = 0; i < entries; ++i) p.levelDatas.Add({i % 3 == 0, i % 5 == 0, i, i % 4});
    for (int i = 0; i < entries / 2; ++i) p.achievementDatas.Add({i, float(i) / 7, i % 2 == 0});
    std::vector<uint8_t> bytes;
    Korvel::PlayerDataGraph::Write(p, bytes);
    Graph g = MustRead(bytes);
    Korvel::PlayerData back;
    std::string error;
    ASSERT_TRUE(Korvel::PlayerDataGraph::FromGraph(g, back, error)) << entries << ": " << error;
    EXPECT_EQ(back, p) << entries;
    EXPECT_EQ(NrbfWriter::Write(g), bytes) << entries;
  }
}

// Objects point into their graph's value store: a graph moved from starts an empty store, so the
// values it hands out next are never the ones its successor hands out.
TEST(NrbfReaderTest, AGraphMovedFromSharesNoValuesWithItsSuccessor) {
  const std::vector<uint8_t> bytes = testing_support::ReadBytes(testing_support::Fixture("playerdata-full.gd"));
  Graph first = MustRead(bytes);
  Graph second = std::move(first);
  engine::serial::Values mine = first.NewValues(2);
  mine[0] = mine[1] = Value::Int32(7);
  engine::serial::Values theirs = second.NewValues(2);
  EXPECT_TRUE(theirs[0].IsNull() && theirs[1].IsNull());
  EXPECT_EQ(NrbfWriter::Write(second), bytes);
}

// A graph read again keeps its storage: whatever it held before (another record, a larger one, a
// stream refused halfway), it must come out as a fresh graph of the same bytes would.
TEST(NrbfReaderTest, AGraphReadAgainEqualsAFreshOne) {
  using testing_support::Fixture;
  using testing_support::ReadBytes;
  const std::vector<uint8_t> player = ReadBytes(Fixture("playerdata-full.gd"));
  const std::vector<uint8_t> fresh = ReadBytes(Fixture("playerdata-fresh.gd"));
  const std::vector<uint8_t> shop = ReadBytes(Fixture("shop-full.data"));
  const std::vector<uint8_t> capacity = ReadBytes(Fixture("playerdata-capacity.gd"));
  ASSERT_FALSE(player.empty() || fresh.empty() || shop.empty() || capacity.empty());
  const std::vector<uint8_t> cut(player.begin(), player.begin() + std::ptrdiff_t(player.size() * 2 / 3));
  std::vector<uint8_t> renamedBytes = player;  // another library name than the one read before
  const std::string from = "Assembly-CSharp";
  auto at = std::search(renamedBytes.begin(), renamedBytes.end(), from.begin(), from.end());
  ASSERT_NE(at, renamedBytes.end());
  *at = 'B';
  const std::vector<uint8_t>& renamed = renamedBytes;
  const std::vector<uint8_t> large = [] {  // more objects than a graph keeps for its next read
    Korvel::PlayerData p;
    for (int i = 0; i < 6000; ++i) p.levelDatas.Add({});
    std::vector<uint8_t> bytes;
    Korvel::PlayerDataGraph::Write(p, bytes);
    return bytes;
  }();

  Graph kept;
  for (const std::vector<uint8_t>* bytes :
       {&player, &shop, &cut, &fresh, &capacity, &large, &player, &renamed, &large, &fresh}) {
    SCOPED_TRACE(bytes == &cut ? "cut" : std::to_string(bytes->size()) + " bytes");
    Graph alone;
    std::string keptError, aloneError;
    const bool ok = NrbfReader::Read(*bytes, kept, keptError);
    EXPECT_EQ(ok, NrbfReader::Read(*bytes, alone, aloneError));
    EXPECT_EQ(keptError, aloneError);
    EXPECT_EQ(ok, bytes != &cut);
    if (!ok) continue;
    EXPECT_EQ(kept.ObjectCount(), alone.ObjectCount());
    EXPECT_EQ(kept.layouts, alone.layouts);
    EXPECT_EQ(kept.Libraries(), alone.Libraries());
    EXPECT_EQ(NrbfWriter::Write(kept), NrbfWriter::Write(alone));
    EXPECT_EQ(NrbfWriter::Write(kept), *bytes);
  }
}
