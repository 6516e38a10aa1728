/*
 * Gives each object a table slot for its lifetime: construction takes the most recently freed slot
 * or appends one, and destruction moves the generation on before the slot can be reused.
 */
#include "engine/core/Object.h"

#include <cassert>

namespace engine {

Object::Object() : id_(ObjectTable::Add(this)) {}
Object::~Object() { ObjectTable::Remove(id_); }

std::vector<uint32_t>& ObjectTable::FreeList() {
  static std::vector<uint32_t> free;
  return free;
}

ObjectId ObjectTable::Add(Object* object) {
  auto& slots = Slots();
  auto& free = FreeList();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = uint32_t(slots.size());
    slots.push_back({});
  }
  slots[index].object = object;
  return {index, slots[index].generation};
}

void ObjectTable::Remove(ObjectId id) {
  auto& slots = Slots();
  assert(id.index < slots.size() && slots[id.index].generation == id.generation);
  Slot& s = slots[id.index];
  s.object = nullptr;
  if (++s.generation == 0) s.generation = 1;  // wrap past zero, which means "none"
  FreeList().push_back(id.index);
}

// The reserved slot 0 is taken off: 10 slots with 3 free means 6 live objects.
size_t ObjectTable::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

}  // namespace engine
