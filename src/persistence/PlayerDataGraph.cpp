/*
 * Converts the player record to and from an MS-NRBF stream by two routes. The direct route runs
 * one shared member list through a record writer or reader, so Write and ReadDirect cannot
 * disagree on the order. The graph route builds an object graph, or looks the members up in one by
 * name. On a load the saver tries ReadDirect first and turns to FromGraph when it returns false,
 * which takes other valid layouts or names the fault. Both readers fill a local record and hand it
 * over only once everything has been read.
 */
#include "persistence/PlayerDataGraph.h"

#include "engine/serial/GraphBuilder.h"
#include "engine/serial/NrbfRecordReader.h"
#include "engine/serial/NrbfRecordWriter.h"
#include "engine/serial/ObjectView.h"
#include "persistence/RecordListMapping.h"
#include "persistence/SaveAssembly.h"

namespace Korvel {
namespace {
using engine::serial::ClassLayout;
using engine::serial::GraphBuilder;
using engine::serial::NrbfRecordReader;
using engine::serial::NrbfRecordWriter;
using engine::serial::ObjectView;
using engine::serial::PrimitiveType;
using engine::serial::TypeInfo;
using engine::serial::Value;

// Type names as .NET spells them, with "+" before a nested class. They belong to the file format,
// so renaming a C++ type must leave these strings unchanged.
const std::string kLevel = "Korvel.PlayerData+PlayerLevelData";
const std::string kAchievement = "Korvel.PlayerData+AchievementData";
const std::string kExpedition = "Korvel.PlayerData+ExpeditionData";
const std::string kCorporation = "Korvel.PlayerData+CorporationData";

const TypeInfo kBool = TypeInfo::Of(PrimitiveType::Boolean);
const TypeInfo kInt = TypeInfo::Of(PrimitiveType::Int32);
const TypeInfo kFloat = TypeInfo::Of(PrimitiveType::Single);

// The stored classes, their members in the stored order, made once.
struct Layouts {
  // Initialisers run in declaration order: the four element layouts must stay above the list
  // layouts, which are made from them.
  ClassLayout level =
      ClassLayout::Typed(kLevel, {{"unlocked", kBool}, {"completed", kBool}, {"highScore", kInt}, {"stars", kInt}});
  ClassLayout achievement = ClassLayout::Typed(kAchievement, {{"id", kInt}, {"progress", kFloat}, {"unlocked", kBool}});
  ClassLayout expedition = ClassLayout::Typed(kExpedition, {{"id", kInt},
                                                            {"unlocked", kBool},
                                                            {"bestTime", kFloat},
                                                            {"scorePercentage", kFloat},
                                                            {"contractTime", kInt},
                                                            {"contractId", kInt}});
  ClassLayout corporation = ClassLayout::Typed(kCorporation, {{"corporationPoints", kInt}});
  ClassLayout levels = NrbfRecordWriter::ListLayout(level, kSaveAssembly);
  ClassLayout achievements = NrbfRecordWriter::ListLayout(achievement, kSaveAssembly);
  ClassLayout expeditions = NrbfRecordWriter::ListLayout(expedition, kSaveAssembly);
  ClassLayout corporations = NrbfRecordWriter::ListLayout(corporation, kSaveAssembly);
  // The member order here is a contract with Members and with the value list in ToGraph, which
  // both supply the values by position. A new member has to be added in all three, and in
  // FromGraph.
  ClassLayout root = ClassLayout::Typed(PlayerDataGraph::kClassName,
                                        {{"dataInitialized", kBool},
                                         {"isRegistered", kBool},
                                         {"firstLaunch", kBool},
                                         {"playerName", TypeInfo::OfString()},
                                         {"credits", kInt},
                                         {"version", kInt},
                                         {"lastSessionTime", TypeInfo::Of(PrimitiveType::DateTime)},
                                         {"levelDatas", RecordListMapping::ListType(kLevel)},
                                         {"achievementDatas", RecordListMapping::ListType(kAchievement)},
                                         {"expeditionDatas", RecordListMapping::ListType(kExpedition)},
                                         {"corporationDatas", RecordListMapping::ListType(kCorporation)}});
};
// Built at the first call, because the layouts use the constants above. A call from another file's
// static initialiser could come before those constants are constructed.
const Layouts& Stored() {
  static const Layouts layouts;
  return layouts;
}

// Members are asked for by name, so the order of these calls need not follow the layout. The chain
// stops at the first one refused, and the entry is then only partly filled.
bool ReadLevel(const ObjectView& v, PlayerData::PlayerLevelData& e) {
  return v.Get("unlocked", e.unlocked) && v.Get("completed", e.completed) && v.Get("highScore", e.highScore) &&
         v.Get("stars", e.stars);
}

bool ReadAchievement(const ObjectView& v, PlayerData::AchievementData& e) {
  return v.Get("id", e.id) && v.Get("progress", e.progress) && v.Get("unlocked", e.unlocked);
}

bool ReadExpedition(const ObjectView& v, PlayerData::ExpeditionData& e) {
  return v.Get("id", e.id) && v.Get("unlocked", e.unlocked) && v.Get("bestTime", e.bestTime) &&
         v.Get("scorePercentage", e.scorePercentage) && v.Get("contractTime", e.contractTime) &&
         v.Get("contractId", e.contractId);
}

bool ReadCorporation(const ObjectView& v, PlayerData::CorporationData& e) {
  return v.Get("corporationPoints", e.corporationPoints);
}

// The stored members, in the stored order: one list for the save (NrbfRecordWriter, from a const
// record) and the direct load (NrbfRecordReader, into a fresh one).
constexpr auto kLevelMembers = [](auto& io, auto& v) {
  // No names are passed, so position alone ties a call to its member. Swapping the two Bool lines
  // would still match the layout's types, yet exchange unlocked and completed.
  io.Bool(v.unlocked);
  io.Bool(v.completed);
  io.Int32(v.highScore);
  io.Int32(v.stars);
};
constexpr auto kAchievementMembers = [](auto& io, auto& v) {
  io.Int32(v.id);
  io.Single(v.progress);
  io.Bool(v.unlocked);
};
constexpr auto kExpeditionMembers = [](auto& io, auto& v) {
  io.Int32(v.id);
  io.Bool(v.unlocked);
  // Two neighbours of the same type: bestTime is third and scorePercentage fourth, as in the
  // expedition layout.
  io.Single(v.bestTime);
  io.Single(v.scorePercentage);
  io.Int32(v.contractTime);
  io.Int32(v.contractId);
};
constexpr auto kCorporationMembers = [](auto& io, auto& v) { io.Int32(v.corporationPoints); };

// The overloads let Members serve both directions: the writer needs only the raw value, while the
// reader must also rebuild and check the time.
void SessionTime(NrbfRecordWriter& w, const engine::DateTime& t) { w.DateTime(t.Raw()); }
void SessionTime(NrbfRecordReader& r, engine::DateTime& t) {
  // Starts at 0 so the value is defined even if the reader stores nothing.
  uint64_t raw = 0;
  r.DateTime(raw);
  t = engine::DateTime::FromRaw(raw);
  if (!t.IsValid()) r.Reject();  // the graph's reading names the fault
}

// Record is deduced as const for a save and as mutable for a load. Nothing is returned: a load
// that goes wrong part way still runs through the remaining calls, and the reader's Finish gives
// the verdict.
template <class IO, class Record>
void Members(IO& io, Record& data) {
  const Layouts& l = Stored();
  io.Bool(data.dataInitialized);
  io.Bool(data.isRegistered);
  io.Bool(data.firstLaunch);
  io.String(data.playerName);
  io.Int32(data.credits);
  io.Int32(data.version);
  SessionTime(io, data.lastSessionTime);
  io.List(l.levels, l.level, data.levelDatas, kLevelMembers);
  io.List(l.achievements, l.achievement, data.achievementDatas, kAchievementMembers);
  io.List(l.expeditions, l.expedition, data.expeditionDatas, kExpeditionMembers);
  io.List(l.corporations, l.corporation, data.corporationDatas, kCorporationMembers);
}
}  // namespace

void PlayerDataGraph::Write(const PlayerData& data, std::vector<uint8_t>& out) {
  NrbfRecordWriter w(out, kSaveAssembly, Stored().root);
  Members(w, data);
  w.Finish();
}

bool PlayerDataGraph::ReadDirect(std::span<const uint8_t> bytes, PlayerData& out) {
  PlayerData p;
  NrbfRecordReader r(bytes, kSaveAssembly, Stored().root, RecordListMapping::kMaxEntries);
  Members(r, p);
  // The only check of the direct read. No error text is given, since the caller goes on to the
  // graph, which supplies it.
  if (!r.Finish()) return false;
  out = std::move(p);
  return true;
}

engine::serial::Graph PlayerDataGraph::ToGraph(const PlayerData& data) {
  const Layouts& l = Stored();
  engine::serial::Graph graph;
  // One place for each list entry plus 16: with 30 levels, 10 achievements, 5 expeditions and 3
  // corporations, 48 + 16 = 64.
  graph.Reserve(data.levelDatas.size() + data.achievementDatas.size() + data.expeditionDatas.size() +
                data.corporationDatas.size() + 16);
  GraphBuilder b(graph);
  const int32_t lib = b.Library(kSaveAssembly);
  const int level = b.Layout(l.level, lib), achievement = b.Layout(l.achievement, lib),
            expedition = b.Layout(l.expedition, lib), corporation = b.Layout(l.corporation, lib);

  // The lists are added before the root, which needs their ids for its references. Each lambda
  // returns its values in the element layout's order.
  int32_t levels = RecordListMapping::Add(b, lib, kLevel, level, data.levelDatas, [](auto& e) {
    return std::vector<Value>{Value::Bool(e.unlocked), Value::Bool(e.completed), Value::Int32(e.highScore),
                              Value::Int32(e.stars)};
  });
  int32_t achievements = RecordListMapping::Add(b, lib, kAchievement, achievement, data.achievementDatas, [](auto& e) {
    return std::vector<Value>{Value::Int32(e.id), Value::Single(e.progress), Value::Bool(e.unlocked)};
  });
  int32_t expeditions = RecordListMapping::Add(b, lib, kExpedition, expedition, data.expeditionDatas, [](auto& e) {
    return std::vector<Value>{Value::Int32(e.id),           Value::Bool(e.unlocked),
                              Value::Single(e.bestTime),    Value::Single(e.scorePercentage),
                              Value::Int32(e.contractTime), Value::Int32(e.contractId)};
  });
  int32_t corporations = RecordListMapping::Add(b, lib, kCorporation, corporation, data.corporationDatas, [](auto& e) {
    return std::vector<Value>{Value::Int32(e.corporationPoints)};
  });

  const int root = b.Layout(l.root, lib);
  // An absent name is stored as null and an empty one as a string object, so the two stay
  // distinct.
  Value name = data.playerName ? Value::Ref(b.AddString(*data.playerName)) : Value::Null();
  b.SetRoot(b.AddClass(
      root, {Value::Bool(data.dataInitialized), Value::Bool(data.isRegistered), Value::Bool(data.firstLaunch), name,
             Value::Int32(data.credits), Value::Int32(data.version), Value::DateTimeRaw(data.lastSessionTime.Raw()),
             Value::Ref(levels), Value::Ref(achievements), Value::Ref(expeditions), Value::Ref(corporations)}));
  return graph;
}

bool PlayerDataGraph::FromGraph(const engine::serial::Graph& graph, PlayerData& out, std::string& error) {
  const engine::serial::Object* root = engine::serial::RootOfClass(graph, kClassName, error);
  if (!root) return false;
  ObjectView v(graph, *root, error);
  PlayerData p;
  // Read as a raw number first, so that it can be checked before the record is accepted.
  uint64_t time = p.lastSessionTime.Raw();
  bool ok = v.Get("dataInitialized", p.dataInitialized) && v.Get("isRegistered", p.isRegistered) &&
            v.Get("firstLaunch", p.firstLaunch) && v.Get("playerName", p.playerName) && v.Get("credits", p.credits) &&
            v.Get("version", p.version) && v.GetDateTime("lastSessionTime", time);
  if (!ok) return false;
  p.lastSessionTime = engine::DateTime::FromRaw(time);
  // The raw 64 bits hold a two-bit kind and 62 bits of ticks. Those reach 4611686018427387903, but
  // the year 9999 ends at 3155378975999999999, so a well-formed field can still hold no real date.
  if (!p.lastSessionTime.IsValid()) return v.Fail("lastSessionTime", "ticks beyond the year 9999");
  ok =
      RecordListMapping::Read(graph, v, "levelDatas", kLevel, p.levelDatas, error, ReadLevel) &&
      RecordListMapping::Read(graph, v, "achievementDatas", kAchievement, p.achievementDatas, error, ReadAchievement) &&
      RecordListMapping::Read(graph, v, "expeditionDatas", kExpedition, p.expeditionDatas, error, ReadExpedition) &&
      RecordListMapping::Read(graph, v, "corporationDatas", kCorporation, p.corporationDatas, error, ReadCorporation);
  if (!ok) return false;
  // Reached only after the last list: a fault in corporationDatas still leaves the caller's record
  // as it was.
  out = std::move(p);
  return true;
}

}  // namespace Korvel
