// Mapping a graph onto the records: by member name, tolerant of extra and missing members, strict
// about types; and the records' own defaults.
#include <gtest/gtest.h>

#include "core/GameSettings.h"
#include "engine/serial/GraphBuilder.h"
#include "engine/serial/NrbfList.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "persistence/PlayerDataGraph.h"
#include "persistence/SaveAssembly.h"
#include "persistence/ShopUDataGraph.h"

using namespace engine::serial;
using Korvel::PlayerData;

namespace {
const std::string kLevel = "Korvel.PlayerData+PlayerLevelData";
const TypeInfo kInt = TypeInfo::Of(PrimitiveType::Int32);
const TypeInfo kBool = TypeInfo::Of(PrimitiveType::Boolean);

// Through bytes, as a file would come: write the graph, read it, map it.
bool Map(const Graph& g, PlayerData& p, std::string& error) {
  Graph read;
  // A graph that cannot be read stops here with the reader's own message in `error`. The rejection
  // cases below compare message text, so such a graph fails its case instead of passing for a
  // mapping error.
  if (!NrbfReader::Read(NrbfWriter::Write(g), read, error)) return false;
  return Korvel::PlayerDataGraph::FromGraph(read, p, error);
}

// A PlayerData root with the given members (and nothing else).
struct RootBuilder {
  // The graph is declared ahead of the builder because members are initialized in declaration
  // order: `b` is built on `g`, and `lib` in turn needs `b`.
  Graph g;
  GraphBuilder b{g};
  // Takes the first id, 1, so objects added afterwards are numbered from 2. The cycle case below
  // depends on this.
  int32_t lib = b.Library(Korvel::kSaveAssembly);
  // `members` and `values` run in parallel: the value at an index belongs to the member at the
  // same index. `Add` extends both together to keep them aligned.
  std::vector<std::pair<std::string, TypeInfo>> members;
  std::vector<Value> values;

  RootBuilder& Add(std::string name, TypeInfo type, Value v) {
    members.emplace_back(std::move(name), std::move(type));
    values.push_back(std::move(v));
    return *this;
  }
  // A levelDatas list of `elements` (ids) with the given size and capacity.
  int32_t Levels(const std::vector<int32_t>& elements, int32_t capacity, const std::string& elementClass = kLevel) {
    // `elementClass` goes into the name of the list's own class, so a different one makes a
    // mismatched list even with no elements in it.
    return NrbfList::Add(b, elementClass, lib, Korvel::kSaveAssembly, elements, capacity, 1);
  }
  // Writes two of the record's four level members, so a level built here also leaves `completed`
  // and `highScore` to their defaults. The returned object id is what `Levels` and `Value::Ref`
  // take.
  int32_t Level(bool unlocked, int32_t stars, const std::string& className = kLevel) {
    int layout = b.Layout(className, lib, false, {{"unlocked", kBool}, {"stars", kInt}});
    return b.AddClass(layout, {Value::Bool(unlocked), Value::Int32(stars)});
  }
  // The layout of a levelDatas list, for lists put together by hand.
  int ListLayout() {
    // The list itself is a system class, hence library 0 and `true`, while its `_items` array is
    // typed with the element class from the save assembly's library.
    return b.Layout(NrbfList::ClassName(kLevel, Korvel::kSaveAssembly), 0, true,
                    {{"_items", TypeInfo::OfClass(kLevel + "[]", lib)}, {"_size", kInt}, {"_version", kInt}});
  }
  Graph& Done() {
    // The root goes in last, once its members are known and the objects it refers to have their
    // ids. Call this once, after the final `Add`; the returned graph lives inside the builder, so
    // the builder must outlive its use.
    b.SetRoot(b.AddClass(b.Layout("Korvel.PlayerData", lib, false, members), values));
    return g;
  }
};

// The type declared for the `levelDatas` member. The object behind the reference can still be of
// another class, which is what one of the rejection cases below uses.
TypeInfo LevelList() { return TypeInfo::OfSystemClass(NrbfList::ClassName(kLevel, Korvel::kSaveAssembly)); }
}  // namespace

TEST(RecordMappingTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  RootBuilder r;
  // One element in four slots: the mapped list must have size 1, so the three spare slots must not
  // turn into levels.
  int32_t levels = r.Levels({r.Level(true, 2)}, 4);
  r.Add("credits", kInt, Value::Int32(5)).Add("levelDatas", LevelList(), Value::Ref(levels));
  // A member the record has no field for, placed after the known ones. The mapping has to pass
  // over it without failing or disturbing `credits` and `levelDatas`.
  r.Add("notAField", TypeInfo::Of(PrimitiveType::Double), Value::Raw(PrimitiveType::Double, 0));
  PlayerData p;
  std::string error;
  ASSERT_TRUE(Map(r.Done(), p, error)) << error;
  EXPECT_EQ(p.credits, 5);
  EXPECT_EQ(p.playerName, "Gunner Alpha");
  EXPECT_TRUE(p.firstLaunch);
  ASSERT_EQ(p.levelDatas.size(), 1u);
  EXPECT_EQ(p.levelDatas[0], (PlayerData::PlayerLevelData{true, false, 0, 2}));  // completed, highScore missing
}

// A stored null differs from a missing member: the name becomes an empty optional rather than
// falling back to the default "Gunner Alpha", and a null list becomes an empty one.
TEST(RecordMappingTest, NullNameAndNullListAreKept) {
  RootBuilder r;
  r.Add("playerName", TypeInfo::OfString(), Value::Null()).Add("levelDatas", LevelList(), Value::Null());
  PlayerData p;
  std::string error;
  ASSERT_TRUE(Map(r.Done(), p, error)) << error;
  EXPECT_FALSE(p.playerName.has_value());
  EXPECT_TRUE(p.levelDatas.empty());
}

// Each case adds the one member that is wrong to a fresh root and names the part of the message
// that must come back, so a case cannot pass by failing for some other reason.
TEST(RecordMappingTest, ContentThatDoesNotFitTheRecordIsAnError) {
  struct Case {
    const char* name;
    std::function<void(RootBuilder&)> build;
    const char* error;
  };
  const Case cases[] = {
      {"wrong primitive type",
       [](RootBuilder& r) { r.Add("credits", TypeInfo::Of(PrimitiveType::Single), Value::Single(1)); },
       "Korvel.PlayerData.credits: expected Int32, found Single"},
      {"name is an object",
       [](RootBuilder& r) { r.Add("playerName", TypeInfo::OfString(), Value::Ref(r.Level(true, 1))); },
       "Korvel.PlayerData.playerName: expected String, found Korvel.PlayerData+PlayerLevelData"},
      {"list of another element class",
       [](RootBuilder& r) {
         std::string other = "Korvel.PlayerData+AchievementData";
         // The list has no elements, so the mismatch can be found from the list's class name alone
         // and not from its content.
         r.Add("levelDatas", LevelList(), Value::Ref(r.Levels({}, 0, other)));
       },
       "Korvel.PlayerData.levelDatas: expected a list of Korvel.PlayerData+PlayerLevelData"},
      {"element of another class",
       [](RootBuilder& r) {
         // Here the list's class is the right one and just the element differs, so the elements'
         // classes have to be checked one by one; the message gives the index.
         r.Add("levelDatas", LevelList(), Value::Ref(r.Levels({r.Level(true, 1, "Korvel.Other")}, 4)));
       },
       "levelDatas[0]: expected Korvel.PlayerData+PlayerLevelData, found Korvel.Other"},
      {"element of the wrong member type",
       [](RootBuilder& r) {
         // The element has the right class name but declares `stars` as Boolean. Matching the
         // class is not enough; the member types inside it are checked as well.
         int layout = r.b.Layout(kLevel, r.lib, false, {{"stars", kBool}});
         r.Add("levelDatas", LevelList(), Value::Ref(r.Levels({r.b.AddClass(layout, {Value::Bool(true)})}, 4)));
       },
       "Korvel.PlayerData+PlayerLevelData.stars: expected Int32, found Boolean"},
      {"a list whose items are the list itself (a cycle)",
       [](RootBuilder& r) {
         int layout = r.ListLayout();
         // The builder numbers in order and the library took 1, so the list is 2.
         int32_t self = r.b.AddClass(layout, {Value::Ref(2), Value::Int32(0), Value::Int32(0)});
         // Guards the hard-coded 2 above. With other numbering the reference would point at
         // something else and the case would no longer build a cycle.
         EXPECT_EQ(self, 2);
         r.Add("levelDatas", LevelList(), Value::Ref(self));
       },
       "_items is not a single-dimension array"},
      {"size beyond the capacity",
       [](RootBuilder& r) {
         int layout = r.ListLayout();
         // No elements given, two slots: `_size` 3 then claims one more element than the array can
         // hold, and the mapping must refuse it before reading past the end.
         int32_t items = r.b.AddArray(TypeInfo::OfClass(kLevel, r.lib), {}, 2);
         r.Add("levelDatas", LevelList(),
               Value::Ref(r.b.AddClass(layout, {Value::Ref(items), Value::Int32(3), Value::Int32(0)})));
       },
       "_size 3 does not fit the capacity 2"},
      {"a primitive element inside the size",
       [](RootBuilder& r) {
         int layout = r.ListLayout();
         // The 7 sits in slot 0 and `_size` is 1, so the slot counts as content and has to be an
         // object of the element class.
         int32_t items = r.b.AddArray(TypeInfo::OfClass(kLevel, r.lib), {Value::Int32(7)}, 4);
         r.Add("levelDatas", LevelList(),
               Value::Ref(r.b.AddClass(layout, {Value::Ref(items), Value::Int32(1), Value::Int32(0)})));
       },
       "levelDatas[0]: expected an element, found Int32"},
      {"a date past the year 9999",
       [](RootBuilder& r) {
         // The two kind bits are clear and the 62 tick bits are all set, giving
         // 4611686018427387903 ticks. The last tick of the year 9999 is 3155378975999999999, so
         // the value fits the field but is no valid date.
         r.Add("lastSessionTime", TypeInfo::Of(PrimitiveType::DateTime), Value::DateTimeRaw(0x3FFFFFFFFFFFFFFFull));
       },
       "lastSessionTime: ticks beyond the year 9999"},
  };
  for (const Case& c : cases) {
    // A new builder for each case restarts the ids at 1, which the cycle case needs, and keeps the
    // members of one case out of the next.
    RootBuilder r;
    c.build(r);
    PlayerData p;
    // A value unlike the default 0, so that a target reset or partly filled by the failed mapping
    // would show.
    p.credits = 99;
    std::string error;
    EXPECT_FALSE(Map(r.Done(), p, error)) << c.name;
    // Compares a part of the message, since the mapping may put more context around it.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(p.credits, 99) << c.name << ": a failed mapping leaves the target alone";
  }
}

TEST(RecordMappingTest, ARootOfAnotherClassIsNotTheRecord) {
  // The shop record's graph goes straight to the player mapping, without the trip through bytes.
  // The root's class name is what gives it away, before any member is looked at for a match.
  Graph g = Korvel::ShopUDataGraph::ToGraph(Korvel::ShopUData());
  PlayerData p;
  std::string error;
  EXPECT_FALSE(Korvel::PlayerDataGraph::FromGraph(g, p, error));
  EXPECT_EQ(error, "the stream's root is Korvel.ShopUData, not Korvel.PlayerData");
}

TEST(RecordDefaultsTest, FreshRecords) {
  // The two clock readings enclose the construction, so `lastSessionTime` must lie between them.
  // Both comparisons below allow equality because the clock may return the same tick twice.
  engine::DateTime before = engine::DateTime::Now();
  PlayerData p;
  engine::DateTime after = engine::DateTime::Now();
  EXPECT_FALSE(p.dataInitialized);
  EXPECT_FALSE(p.isRegistered);
  EXPECT_TRUE(p.firstLaunch);
  EXPECT_EQ(p.playerName, "Gunner Alpha");
  EXPECT_EQ(p.credits, 0);
  EXPECT_EQ(p.version, 0);
  EXPECT_EQ(p.lastSessionTime.GetKind(), engine::DateTime::Kind::Local);
  EXPECT_LE(before.Ticks(), p.lastSessionTime.Ticks());
  EXPECT_LE(p.lastSessionTime.Ticks(), after.Ticks());
  EXPECT_TRUE(p.levelDatas.empty() && p.achievementDatas.empty() && p.expeditionDatas.empty() &&
              p.corporationDatas.empty());

  // A bare record has everything off and both volumes at 0. The first-start settings with sound
  // and music on come from the settings manager, not from these defaults.
  EXPECT_EQ(Korvel::GameSettings(), (Korvel::GameSettings{false, 0, 0, false, false, false}));
}

TEST(RecordDefaultsTest, ClassWideRecordsResetToTheirStartUpState) {
  // Both records are changed first, so that the reset has something to undo. They end differently:
  // the player record returns to a fresh one, the shop record to having no value.
  PlayerData::current.credits = 500;
  Korvel::ShopUData::current.emplace();
  PlayerData::ResetClassValues();
  Korvel::ShopUData::ResetClassValues();
  EXPECT_EQ(PlayerData::current.credits, 0);
  EXPECT_FALSE(Korvel::ShopUData::current.has_value());
}

TEST(RecordDefaultsTest, ListsGrowAndCountChangesLikeTheDotNetList) {
  engine::List<int> list;
  std::vector<int32_t> capacities;
  for (int i = 0; i < 17; ++i) {
    list.Add(i);
    capacities.push_back(list.Capacity());
  }
  // The first element allocates 4 slots and a full list doubles: the 5th element gives 8, the 9th
  // gives 16 and the 17th gives 32.
  EXPECT_EQ(capacities, (std::vector<int32_t>{4, 4, 4, 4, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16, 16, 16, 32}));
  // The version rises by one with each `Add`, whether or not the capacity grew.
  EXPECT_EQ(list.Version(), 17);
  // Three elements, capacity 5, version 40. The next two additions fill the five slots, the third
  // doubles them to 10, and three additions take the version to 43.
  list.Restore({1, 2, 3}, 5, 40);  // a stored odd capacity grows by doubling too
  for (int i = 0; i < 3; ++i) list.Add(i);
  EXPECT_EQ(list.Capacity(), 10);
  EXPECT_EQ(list.Version(), 43);
}

TEST(RecordDefaultsTest, DateTimeKeepsItsRawBitsAndShowsWallClockText) {
  // The top two bits hold the kind and the other 62 the ticks. The leading hex digit 8 is binary
  // 1000, so the kind is 2, local, and the ticks are 0x08DE81DBAE94D700.
  engine::DateTime t = engine::DateTime::FromRaw(0x88DE81DBAE94D700ull);
  EXPECT_EQ(t.Ticks(), 639090977660000000);
  EXPECT_EQ(t.ToIsoText(), "2026-03-14T15:09:26.0000000");
  EXPECT_STREQ(t.KindName(), "Local");
  engine::DateTime ambiguous = engine::DateTime::FromRaw(0xC8DE81DBAE94D701ull);  // kind 3: local too
  EXPECT_STREQ(ambiguous.KindName(), "Local");
  // Kind 3 reads as local but must not be folded into 2, or writing the value back would change
  // the stored bits.
  EXPECT_EQ(ambiguous.Raw(), 0xC8DE81DBAE94D701ull);
  // Tick 0 is the start of the year 1. This text, the local one above and the unspecified one
  // below all come without a zone suffix, so the kind cannot be told from the text.
  EXPECT_EQ(engine::DateTime::FromTicks(0, engine::DateTime::Kind::Utc).ToIsoText(), "0001-01-01T00:00:00.0000000");
  EXPECT_EQ(engine::DateTime::FromCivil(2024, 2, 29, 23, 59, 59, engine::DateTime::Kind::Unspecified).ToIsoText(),
            "2024-02-29T23:59:59.0000000");
}
