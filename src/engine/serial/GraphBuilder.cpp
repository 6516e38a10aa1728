/*
 * Fills a Graph with objects and returns the ids and layout indices that tie them together. A
 * class needs its library id first, then its layout index, then AddClass with its values.
 * Libraries and objects draw ids from one counter, starting at 1, so none repeats within a
 * builder.
 */
#include "engine/serial/GraphBuilder.h"

#include <cassert>

namespace engine::serial {

int32_t GraphBuilder::Library(const std::string& name) {
  for (auto& l : graph_.Libraries())
    if (l.name == name) return l.id;
  int32_t id = NextId();
  graph_.AddLibrary({id, name});
  return id;
}

int GraphBuilder::Layout(const std::string& className, int32_t libraryId, bool isSystem,
                         const std::vector<std::pair<std::string, TypeInfo>>& members) {
  // The index offered is the one the new layout will get when pushed below. For a known class name
  // the first layout wins, and the other arguments are ignored.
  auto [it, fresh] = layouts_.emplace(className, int(graph_.layouts.size()));
  if (!fresh) return it->second;
  ClassLayout layout;
  layout.name = className;
  layout.isSystem = isSystem;
  layout.hasTypes = true;
  layout.libraryId = isSystem ? 0 : libraryId;
  for (auto& [name, type] : members) {
    layout.memberNames.push_back(name);
    layout.memberTypes.push_back(type);
  }
  graph_.layouts.push_back(std::move(layout));
  return it->second;
}

int GraphBuilder::Layout(const ClassLayout& layout, int32_t libraryId) {
  assert(layout.hasTypes);
  auto [it, fresh] = layouts_.emplace(layout.name, int(graph_.layouts.size()));
  if (!fresh) return it->second;
  graph_.layouts.push_back(layout);
  graph_.layouts.back().libraryId = layout.isSystem ? 0 : libraryId;
  return it->second;
}

int32_t GraphBuilder::AddClass(int layout, std::vector<Value> values) {
  Object o;
  o.kind = Object::Kind::Class;
  o.id = NextId();
  o.layout = layout;
  o.values = graph_.StoreValues(values);
  int32_t id = o.id;
  graph_.Add(std::move(o));
  return id;
}

int32_t GraphBuilder::AddString(std::string text) {
  Object o;
  o.kind = Object::Kind::String;
  o.id = NextId();
  o.data = std::move(text);
  int32_t id = o.id;
  graph_.Add(std::move(o));
  return id;
}

// Each given value must fill exactly one slot, and there must be no more than `length` of them,
// since extra ones are not cut.
int32_t GraphBuilder::AddArray(TypeInfo element, std::vector<Value> values, int32_t length) {
  assert(element.type != BinaryType::Primitive);  // slots of objects only
  Object o;
  o.kind = Object::Kind::Array;
  o.id = NextId();
  ArrayShape shape;
  shape.record = RecordType::BinaryArray;
  shape.arrayType = BinaryArrayType::Single;
  shape.element = std::move(element);
  o.shape = graph_.AddShape(std::move(shape));
  o.length = length;
  // The remaining slots become a single run of nulls: length 5 with two values adds one Nulls(3).
  int32_t rest = length - int32_t(values.size());
  if (rest > 0) values.push_back(Value::Nulls(rest));
  o.values = graph_.StoreValues(values);
  int32_t id = o.id;
  graph_.Add(std::move(o));
  return id;
}

}  // namespace engine::serial
