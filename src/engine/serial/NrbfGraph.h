#pragma once
// The object graph of one MS-NRBF stream: classes (with their shared member layouts), strings and
// arrays, keyed by the stream's object ids. Inline records are registered like any other object
// and the slot that held them refers to them, so readers of the graph never care where an object
// was written.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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

  // A class of this library with typed members, in order.
  static ClassLayout Typed(std::string name, const std::vector<std::pair<std::string, TypeInfo>>& members);
};

// How an array was (or is to be) written.
struct ArrayShape {
  RecordType record = RecordType::BinaryArray;  // or ArraySingle{Primitive,Object,String}
  BinaryArrayType arrayType = BinaryArrayType::Single;
  std::vector<int32_t> lengths;      // one per dimension when there are several; empty for one
                                     // (the array's length is the object's)
  std::vector<int32_t> lowerBounds;  // only for the *Offset array types
  TypeInfo element;                  // for the ArraySingle* records: implied by the record

  int Rank() const { return lengths.empty() ? 1 : int(lengths.size()); }
  friend bool operator==(const ArrayShape&, const ArrayShape&) = default;
};

// An object's slots: a run of values kept in its graph's value store (one allocation for many
// objects rather than one each). Valid as long as the graph is.
class Values {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Value& operator[](size_t i) { return data_[i]; }
  const Value& operator[](size_t i) const { return data_[i]; }
  Value* begin() { return data_; }
  Value* end() { return data_ + size_; }
  const Value* begin() const { return data_; }
  const Value* end() const { return data_ + size_; }

  friend bool operator==(const Values& a, const Values& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  friend class Graph;
  Value* data_ = nullptr;
  size_t size_ = 0;
};

struct Object {
  enum class Kind : uint8_t { Class, String, Array };
  Kind kind = Kind::Class;
  bool primitives = false;  // Array: of primitives, kept in `data` as stored
  int32_t id = 0;
  int32_t layout = -1;  // Class: index into Graph::layouts
  int32_t shape = -1;   // Array: index into Graph::shapes
  int64_t length = 0;   // Array: number of slots (product of the lengths)
  std::string data;     // String: its UTF-8 as stored; Array of primitives: the elements'
                        // bytes as stored (little-endian; Char as UTF-8; Decimal as text)
  Values values;        // Class: one per member; Array of objects: its slots, with adjacent nulls
                        // merged into runs. From Graph::NewValues or StoreValues.

  friend bool operator==(const Object&, const Object&) = default;
};

struct Library {
  int32_t id = 0;
  std::string name;
  friend bool operator==(const Library&, const Library&) = default;
};

// Objects and their metadata are stored compactly and in chunks (no reallocation that copies
// them all), so even a stream built to be expensive costs a small multiple of its size.
class Graph {
 public:
  Graph() = default;
  // Objects point into the graph's value store: a graph moves, but is never copied.
  Graph(Graph&&) = default;
  Graph& operator=(Graph&&) = default;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  int32_t rootId = 0;  // 0: the stream's root is empty
  int32_t headerId = -1;
  std::deque<ClassLayout> layouts;
  std::deque<ArrayShape> shapes;
  std::deque<std::string> decimals;  // the texts of Decimal values

  // Room for this many objects without moving them.
  void Reserve(size_t objects) { index_.Reserve(objects); }
  // Room for `count` values (nulls) in the value store, for an object's slots; the values already
  // stored never move.
  Values NewValues(size_t count);
  // A copy of the values in the value store.
  Values StoreValues(std::span<const Value> values);
  // The values themselves, kept whole as a chunk of the store (no copy of a large array's slots).
  Values AdoptValues(std::vector<Value>&& values);
  // Adds an object; false if its id is already taken.
  bool Add(Object object);
  const Object* Find(int32_t id) const;
  const Object* Root() const { return Find(rootId); }
  size_t ObjectCount() const { return objects_.size(); }
  const ClassLayout& LayoutOf(const Object& o) const { return layouts[size_t(o.layout)]; }
  const ArrayShape& ShapeOf(const Object& o) const { return shapes[size_t(o.shape)]; }
  // Element i of an array of fixed-size primitives (not Char or Decimal, which vary in size).
  Value PrimitiveAt(const Object& array, size_t i) const;
  // Adds a shape, or finds it if it is the last one added (arrays of one stream mostly share one).
  int32_t AddShape(ArrayShape shape);

  const std::deque<Library>& Libraries() const { return libraries_; }
  // Adds a library; false if its id is already taken.
  bool AddLibrary(Library library);
  const Library* FindLibrary(int32_t id) const;

  // A Decimal value for the text, and the text of one.
  Value AddDecimal(std::string text);
  const std::string& DecimalText(const Value& v) const { return decimals[size_t(v.bits)]; }

  // A class object's name, or what the object is ("a string", "an array"). File text is shown
  // printable (see Printable).
  std::string Describe(const Object& o) const;

 private:
  std::deque<Object> objects_;
  // Chunks of values; moving a chunk (or the store) keeps its values in place. A store moved
  // from is empty, so that a graph moved from hands out no values of the graph it moved to.
  struct ValueStore {
    std::vector<std::vector<Value>> chunks;
    size_t filling = 0;  // the chunk new values come from
    size_t left = 0;     // its unused values, at its end

    ValueStore() = default;
    ValueStore(ValueStore&& other) noexcept { *this = std::move(other); }
    ValueStore& operator=(ValueStore&& other) noexcept {
      chunks = std::move(other.chunks);
      filling = other.filling;
      left = other.left;
      other.chunks.clear();
      other.filling = other.left = 0;
      return *this;
    }
  };
  ValueStore values_;
  IdIndex index_;
  std::deque<Library> libraries_;
  IdIndex libraryIndex_;
};

// Text from a file as it may be shown in a message: printable characters as they are; control
// characters, invalid UTF-8 and the like as \xNN; at most `limit` bytes of the text, then "...".
std::string Printable(std::string_view text, size_t limit = 120);

}  // namespace engine::serial
