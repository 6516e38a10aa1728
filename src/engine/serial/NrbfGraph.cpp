#include "engine/serial/NrbfGraph.h"

namespace engine::serial {

int ClassLayout::MemberIndex(std::string_view member) const {
  for (size_t i = 0; i < memberNames.size(); ++i)
    if (memberNames[i] == member) return int(i);
  return -1;
}

bool Object::ElementsArePrimitive() const {
  return kind == Kind::Array && (array.record == RecordType::ArraySinglePrimitive ||
                                 (array.record == RecordType::BinaryArray &&
                                  array.element.type == BinaryType::Primitive));
}

bool Graph::Add(Object object) {
  if (!index_.Insert(object.id, int32_t(objects_.size()))) return false;
  objects_.push_back(std::move(object));
  return true;
}

const Object* Graph::Find(int32_t id) const {
  int32_t i = index_.Find(id);
  return i < 0 ? nullptr : &objects_[size_t(i)];
}

const Library* Graph::FindLibrary(int32_t id) const {
  for (auto& l : libraries)
    if (l.id == id) return &l;
  return nullptr;
}

std::string Graph::Describe(const Object& o) const {
  switch (o.kind) {
    case Object::Kind::Class: return LayoutOf(o).name;
    case Object::Kind::String: return "a string";
    case Object::Kind::Array: return "an array";
  }
  return "?";
}

}  // namespace engine::serial
