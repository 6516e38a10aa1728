#include "persistence/PlayerDataGraph.h"

#include "engine/serial/GraphBuilder.h"
#include "engine/serial/ObjectView.h"
#include "persistence/RecordListMapping.h"
#include "persistence/SaveAssembly.h"

namespace Korvel {
namespace {
using engine::serial::GraphBuilder;
using engine::serial::ObjectView;
using engine::serial::PrimitiveType;
using engine::serial::TypeInfo;
using engine::serial::Value;

const std::string kLevel = "Korvel.PlayerData+PlayerLevelData";
const std::string kAchievement = "Korvel.PlayerData+AchievementData";
const std::string kExpedition = "Korvel.PlayerData+ExpeditionData";
const std::string kCorporation = "Korvel.PlayerData+CorporationData";

const TypeInfo kBool = TypeInfo::Of(PrimitiveType::Boolean);
const TypeInfo kInt = TypeInfo::Of(PrimitiveType::Int32);
const TypeInfo kFloat = TypeInfo::Of(PrimitiveType::Single);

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
}  // namespace

engine::serial::Graph PlayerDataGraph::ToGraph(const PlayerData& data) {
  engine::serial::Graph graph;
  graph.Reserve(data.levelDatas.size() + data.achievementDatas.size() + data.expeditionDatas.size() +
                data.corporationDatas.size() + 16);
  GraphBuilder b(graph);
  const int32_t lib = b.Library(kSaveAssembly);

  int level =
      b.Layout(kLevel, lib, false, {{"unlocked", kBool}, {"completed", kBool}, {"highScore", kInt}, {"stars", kInt}});
  int achievement = b.Layout(kAchievement, lib, false, {{"id", kInt}, {"progress", kFloat}, {"unlocked", kBool}});
  int expedition = b.Layout(kExpedition, lib, false,
                            {{"id", kInt},
                             {"unlocked", kBool},
                             {"bestTime", kFloat},
                             {"scorePercentage", kFloat},
                             {"contractTime", kInt},
                             {"contractId", kInt}});
  int corporation = b.Layout(kCorporation, lib, false, {{"corporationPoints", kInt}});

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

  int root = b.Layout(kClassName, lib, false,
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
  uint64_t time = p.lastSessionTime.Raw();
  bool ok = v.Get("dataInitialized", p.dataInitialized) && v.Get("isRegistered", p.isRegistered) &&
            v.Get("firstLaunch", p.firstLaunch) && v.Get("playerName", p.playerName) && v.Get("credits", p.credits) &&
            v.Get("version", p.version) && v.GetDateTime("lastSessionTime", time);
  if (!ok) return false;
  p.lastSessionTime = engine::DateTime::FromRaw(time);
  if (!p.lastSessionTime.IsValid()) return v.Fail("lastSessionTime", "ticks beyond the year 9999");
  ok =
      RecordListMapping::Read(graph, v, "levelDatas", kLevel, p.levelDatas, error, ReadLevel) &&
      RecordListMapping::Read(graph, v, "achievementDatas", kAchievement, p.achievementDatas, error, ReadAchievement) &&
      RecordListMapping::Read(graph, v, "expeditionDatas", kExpedition, p.expeditionDatas, error, ReadExpedition) &&
      RecordListMapping::Read(graph, v, "corporationDatas", kCorporation, p.corporationDatas, error, ReadCorporation);
  if (!ok) return false;
  out = std::move(p);
  return true;
}

}  // namespace Korvel
