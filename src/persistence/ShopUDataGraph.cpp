#include "persistence/ShopUDataGraph.h"

#include "engine/serial/GraphBuilder.h"
#include "engine/serial/ObjectView.h"
#include "persistence/RecordListMapping.h"
#include "persistence/SaveAssembly.h"

namespace Korvel {
namespace {
using engine::serial::PrimitiveType;
using engine::serial::TypeInfo;
using engine::serial::Value;

const std::string kSkin = "Korvel.ShopUData+TurretSkinUData";

bool ReadSkin(const engine::serial::ObjectView& v, ShopUData::TurretSkinUData& e) {
  return v.Get("id", e.id) && v.Get("purchased", e.purchased);
}
}  // namespace

engine::serial::Graph ShopUDataGraph::ToGraph(const ShopUData& data) {
  engine::serial::Graph graph;
  engine::serial::GraphBuilder b(graph);
  const int32_t lib = b.Library(kSaveAssembly);
  const TypeInfo kInt = TypeInfo::Of(PrimitiveType::Int32);
  const TypeInfo kBool = TypeInfo::Of(PrimitiveType::Boolean);
  int skin = b.Layout(kSkin, lib, false, {{"id", kInt}, {"purchased", kBool}});
  int32_t skins = RecordListMapping::Add(b, lib, kSkin, skin, data.turretSkins, [](auto& e) {
    return std::vector<Value>{Value::Int32(e.id), Value::Bool(e.purchased)};
  });
  int root = b.Layout(kClassName, lib, false,
                      {{"fuelUnit", kInt},
                       {"turretSkins", RecordListMapping::ListType(kSkin)},
                       {"turretSkinIDSelected", kInt},
                       {"hasOpenShop", kBool}});
  b.SetRoot(b.AddClass(root, {Value::Int32(data.fuelUnit), Value::Ref(skins), Value::Int32(data.turretSkinIDSelected),
                              Value::Bool(data.hasOpenShop)}));
  return graph;
}

bool ShopUDataGraph::FromGraph(const engine::serial::Graph& graph, ShopUData& out, std::string& error) {
  const engine::serial::Object* root = engine::serial::RootOfClass(graph, kClassName, error);
  if (!root) return false;
  engine::serial::ObjectView v(graph, *root, error);
  ShopUData s;
  bool ok = v.Get("fuelUnit", s.fuelUnit) &&
            RecordListMapping::Read(graph, v, "turretSkins", kSkin, s.turretSkins, error, ReadSkin) &&
            v.Get("turretSkinIDSelected", s.turretSkinIDSelected) && v.Get("hasOpenShop", s.hasOpenShop);
  if (!ok) return false;
  out = std::move(s);
  return true;
}

}  // namespace Korvel
