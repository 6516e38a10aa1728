/*
 * Converts a shop record to and from its stored stream along two routes that share one set of
 * class layouts. The direct route runs a single member walk, Members, with either a writer or a
 * reader, so saving and fast loading cannot drift apart in order. The graph route builds objects
 * by hand in ToGraph and looks members up by name in FromGraph. A new stored field therefore has
 * to be added to the layout, to Members and to both graph functions.
 */
#include "persistence/ShopUDataGraph.h"

#include "engine/serial/GraphBuilder.h"
#include "engine/serial/NrbfRecordReader.h"
#include "engine/serial/NrbfRecordWriter.h"
#include "engine/serial/ObjectView.h"
#include "persistence/RecordListMapping.h"
#include "persistence/SaveAssembly.h"

namespace Korvel {
namespace {
using engine::serial::ClassLayout;
using engine::serial::NrbfRecordReader;
using engine::serial::NrbfRecordWriter;
using engine::serial::PrimitiveType;
using engine::serial::TypeInfo;
using engine::serial::Value;

// The plus sign is how .NET names a nested class; the same string names the element class in the
// layouts, in ToGraph and in FromGraph.
const std::string kSkin = "Korvel.ShopUData+TurretSkinUData";

bool ReadSkin(const engine::serial::ObjectView& v, ShopUData::TurretSkinUData& e) {
  return v.Get("id", e.id) && v.Get("purchased", e.purchased);
}

// The stored classes, their members in the stored order, made once.
struct Layouts {
  // Must stay declared above skins, whose initializer reads it: members are initialized in
  // declaration order.
  ClassLayout skin = ClassLayout::Typed(
      kSkin, {{"id", TypeInfo::Of(PrimitiveType::Int32)}, {"purchased", TypeInfo::Of(PrimitiveType::Boolean)}});
  ClassLayout skins = NrbfRecordWriter::ListLayout(skin, kSaveAssembly);
  ClassLayout root =
      ClassLayout::Typed(ShopUDataGraph::kClassName, {{"fuelUnit", TypeInfo::Of(PrimitiveType::Int32)},
                                                      {"turretSkins", RecordListMapping::ListType(kSkin)},
                                                      {"turretSkinIDSelected", TypeInfo::Of(PrimitiveType::Int32)},
                                                      {"hasOpenShop", TypeInfo::Of(PrimitiveType::Boolean)}});
};
const Layouts& Stored() {
  // Built on the first call, then shared by reference for the rest of the run.
  static const Layouts layouts;
  return layouts;
}

// The stored members, in the stored order, for the save (NrbfRecordWriter) and the direct load
// (NrbfRecordReader).
template <class IO, class Record>
void Members(IO& io, Record& data) {
  // The calls below pass values without names, so only their order and types tie them to the
  // layouts: fuelUnit, the list, turretSkinIDSelected, hasOpenShop, and id before purchased within
  // a skin.
  const Layouts& l = Stored();
  io.Int32(data.fuelUnit);
  io.List(l.skins, l.skin, data.turretSkins, [](auto& e, auto& v) {
    e.Int32(v.id);
    e.Bool(v.purchased);
  });
  io.Int32(data.turretSkinIDSelected);
  io.Bool(data.hasOpenShop);
}
}  // namespace

void ShopUDataGraph::Write(const ShopUData& data, std::vector<uint8_t>& out) {
  NrbfRecordWriter w(out, kSaveAssembly, Stored().root);
  Members(w, data);
  w.Finish();
}

bool ShopUDataGraph::ReadDirect(std::span<const uint8_t> bytes, ShopUData& out) {
  // Filled apart from out, because a mismatch shows only at Finish, after Members has already
  // stored values.
  ShopUData s;
  NrbfRecordReader r(bytes, kSaveAssembly, Stored().root, RecordListMapping::kMaxEntries);
  Members(r, s);
  if (!r.Finish()) return false;
  out = std::move(s);
  return true;
}

engine::serial::Graph ShopUDataGraph::ToGraph(const ShopUData& data) {
  const Layouts& l = Stored();
  engine::serial::Graph graph;
  engine::serial::GraphBuilder b(graph);
  const int32_t lib = b.Library(kSaveAssembly);
  int skin = b.Layout(l.skin, lib);
  // Added before the root, which refers to the list by the id returned here.
  int32_t skins = RecordListMapping::Add(b, lib, kSkin, skin, data.turretSkins, [](auto& e) {
    return std::vector<Value>{Value::Int32(e.id), Value::Bool(e.purchased)};
  });
  int root = b.Layout(l.root, lib);
  b.SetRoot(b.AddClass(root, {Value::Int32(data.fuelUnit), Value::Ref(skins), Value::Int32(data.turretSkinIDSelected),
                              Value::Bool(data.hasOpenShop)}));
  return graph;
}

bool ShopUDataGraph::FromGraph(const engine::serial::Graph& graph, ShopUData& out, std::string& error) {
  const engine::serial::Object* root = engine::serial::RootOfClass(graph, kClassName, error);
  if (!root) return false;
  engine::serial::ObjectView v(graph, *root, error);
  ShopUData s;
  // Stops at the first member that fails, leaving out unchanged.
  bool ok = v.Get("fuelUnit", s.fuelUnit) &&
            RecordListMapping::Read(graph, v, "turretSkins", kSkin, s.turretSkins, error, ReadSkin) &&
            v.Get("turretSkinIDSelected", s.turretSkinIDSelected) && v.Get("hasOpenShop", s.hasOpenShop);
  if (!ok) return false;
  out = std::move(s);
  return true;
}

}  // namespace Korvel
