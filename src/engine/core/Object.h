#pragma once
// Base of every scene thing that can be referred to by handle (game objects and components).
//
// Each Object has a slot in the engine's object table; a handle is (slot, generation). When the
// object is destroyed its slot's generation moves on, so every Ref to it reads as null from then
// on. Generation zero is never used: a zero handle means "none".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/SmallObjectPool.h"

namespace engine {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool IsNone() const { return generation == 0; }
  friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }

  // Objects and components are recycled through size-class free lists (SmallObjectPool.h).
  // The sized delete receives the real size because the destructor is virtual.
  static void* operator new(std::size_t size) { return detail::SmallAlloc(size); }
  static void operator delete(void* p, std::size_t size) noexcept { detail::SmallFree(p, size); }

 private:
  ObjectId id_;
};

// The slot table behind Ref. One per process; slots are reused with a new generation.
class ObjectTable {
 public:
  static ObjectId Add(Object* object);
  static void Remove(ObjectId id);
  static Object* Resolve(ObjectId id) {
    auto& slots = Slots();
    if (id.index >= slots.size()) return nullptr;
    const Slot& s = slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  static size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  // Defined here so that Resolve, behind every Ref, compiles to a few loads.
  static std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays empty so index 0 never resolves
    return slots;
  }
  static std::vector<uint32_t>& FreeList();
};

}  // namespace engine
