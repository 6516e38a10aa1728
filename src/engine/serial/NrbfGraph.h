#pragma once
// The object graph of one MS-NRBF stream: classes (with their shared member layouts), strings and
// arrays, keyed by the stream's object ids. Inline records are registered like any other object
// and the slot that held them refers to them, so readers of the graph never care where an object
// was written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/IdIndex.h"
#include "engine/serial/NrbfTypes.h"
#include "engine/serial/NrbfValue.h"

namespace engine::serial {

// A class's metadata, shared by every object written with ClassWithId against it.
struct ClassLayout {
  std::string name;
  bool isSystem = false;  // System... records: no library
  bool hasTypes = true;   // ...WithMembersAndTypes records
  int32_t libraryId = 0;
  std::vector<std::string> memberNames;
  std::vector<TypeInfo> memberTypes;  // empty when !hasTypes

  int MemberIndex(std::string_view member) const;
  friend bool operator==(const ClassLayout&, const ClassLayout&) = default;
};

// How an array was (or is to be) written.
struct ArrayShape {
  RecordType record = RecordType::BinaryArray;  // or ArraySingle{Primitive,Object,String}
  BinaryArrayType arrayType = BinaryArrayType::Single;
  std::vector<int32_t> lengths;      // one per dimension
  std::vector<int32_t> lowerBounds;  // only for the *Offset array types
  TypeInfo element;                  // for the ArraySingle* records: implied by the record
  friend bool operator==(const ArrayShape&, const ArrayShape&) = default;
};

struct Object {
  enum class Kind : uint8_t { Class, String, Array };
  Kind kind = Kind::Class;
  int32_t id = 0;
  int layout = -1;            // Class: index into Graph::layouts
  std::string text;           // String: UTF-8 as stored
  ArrayShape array;           // Array
  int64_t length = 0;         // Array: number of slots (product of the lengths)
  std::vector<Value> values;  // Class: one per member; Array: slots, null runs kept folded

  bool ElementsArePrimitive() const;
  friend bool operator==(const Object&, const Object&) = default;
};

struct Library {
  int32_t id = 0;
  std::string name;
  friend bool operator==(const Library&, const Library&) = default;
};

class Graph {
 public:
  int32_t rootId = 0;  // 0: the stream's root is empty
  int32_t headerId = -1;
  std::vector<Library> libraries;
  std::vector<ClassLayout> layouts;

  // Room for this many objects without moving them.
  void Reserve(size_t objects) {
    objects_.reserve(objects);
    index_.Reserve(objects);
  }
  // Adds an object; false if its id is already taken.
  bool Add(Object object);
  const Object* Find(int32_t id) const;
  const Object* Root() const { return Find(rootId); }
  const std::vector<Object>& Objects() const { return objects_; }
  const ClassLayout& LayoutOf(const Object& o) const { return layouts[size_t(o.layout)]; }
  const Library* FindLibrary(int32_t id) const;
  // A class object's name, or what the object is ("a string", "an array").
  std::string Describe(const Object& o) const;

 private:
  std::vector<Object> objects_;
  IdIndex index_;
};

}  // namespace engine::serial
