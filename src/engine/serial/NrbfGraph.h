#pragma once
// The object graph of one MS-NRBF stream: classes (with their shared member layouts), strings and
// arrays, keyed by the stream's object ids. Inline records are registered like any other object
// and the slot that held them refers to them, so readers of the graph never care where an object
// was written.
#include <algorithm>
#include <cstddef>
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

// A sequence in chunks (elements never move) whose elements outlive clear(): a graph read again
// fills the same elements, so their strings and vectors keep their storage from one read to the
// next and a steady stream of loads allocates next to nothing.
template <class T>
class ReusedDeque {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return items_[i]; }
  const T& operator[](size_t i) const { return items_[i]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.begin() + std::ptrdiff_t(size_); }
  T& back() { return items_[size_ - 1]; }
  const T& back() const { return items_[size_ - 1]; }
  void push_back(T&& item) { Next() = std::move(item); }
  void push_back(const T& item) { Next() = item; }
  // The next element, holding whatever an earlier use left in it: the caller sets every field.
  T& Next() {
    if (size_ == items_.size()) items_.emplace_back();
    return items_[size_++];
  }
  void pop_back() { --size_; }
  void clear() { size_ = 0; }
  // Drops the elements themselves too (after a large read, so that it keeps no memory).
  void release() {
    items_ = {};
    size_ = 0;
  }
  size_t retained() const { return items_.size(); }

  friend bool operator==(const ReusedDeque& a, const ReusedDeque& b) {
    if (a.size_ != b.size_) return false;
    for (size_t i = 0; i < a.size_; ++i)
      if (!(a.items_[i] == b.items_[i])) return false;
    return true;
  }

 private:
  std::deque<T> items_;
  size_t size_ = 0;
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
  ReusedDeque<ClassLayout> layouts;
  ReusedDeque<ArrayShape> shapes;
  ReusedDeque<std::string> decimals;  // the texts of Decimal values

  // Empties the graph for another read, keeping its storage (a graph read once more than a few
  // hundred kilobytes' worth lets it go instead). Objects handed out before are gone.
  void Clear();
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
  // The same with the object's `data` given apart (a string's text, a primitive array's bytes).
  bool Add(Object object, std::string_view data);
  const Object* Find(int32_t id) const;
  const Object* Root() const { return Find(rootId); }
  size_t ObjectCount() const { return objects_.size(); }
  const ClassLayout& LayoutOf(const Object& o) const { return layouts[size_t(o.layout)]; }
  const ArrayShape& ShapeOf(const Object& o) const { return shapes[size_t(o.shape)]; }
  // Element i of an array of fixed-size primitives (not Char or Decimal, which vary in size).
  Value PrimitiveAt(const Object& array, size_t i) const;
  // Adds a shape, or finds it if it is the last one added (arrays of one stream mostly share one).
  int32_t AddShape(ArrayShape shape);
  // The same for the shape just filled in place (shapes.Next()): dropped again if it repeats
  // the one before it.
  int32_t KeepLastShape();

  const ReusedDeque<Library>& Libraries() const { return libraries_; }
  // Adds a library; false if its id is already taken.
  bool AddLibrary(Library library) { return AddLibrary(library.id, library.name); }
  bool AddLibrary(int32_t id, std::string_view name);
  const Library* FindLibrary(int32_t id) const;

  // A Decimal value for the text, and the text of one.
  Value AddDecimal(std::string text);
  const std::string& DecimalText(const Value& v) const { return decimals[size_t(v.bits)]; }

  // A class object's name, or what the object is ("a string", "an array"). File text is shown
  // printable (see Printable).
  std::string Describe(const Object& o) const;

  // What the reader needs only while it reads (no part of the graph), kept here so that a graph
  // read again reuses its storage.
  struct ReadScratch {
    struct Pending {
      int32_t id;
      size_t at;
    };
    IdIndex metadata;                 // class object id -> layout index
    std::vector<Value> slots;         // the slots of the arrays being read
    ReusedDeque<Pending> references;  // chunks, not one block that doubles
    ReusedDeque<Pending> pendingLibraries;
    std::string text;  // a string read only to be checked or copied
  };
  ReadScratch& Scratch() { return scratch_; }

 private:
  ReusedDeque<Object> objects_;
  // Chunks of values; moving a chunk (or the store) keeps its values in place. A store moved
  // from is empty, so that a graph moved from hands out no values of the graph it moved to.
  struct ValueStore {
    std::vector<std::vector<Value>> chunks;   // from NewValues; kept by Clear
    std::vector<std::vector<Value>> adopted;  // from AdoptValues
    size_t filling = 0;                       // the chunk new values come from
    size_t left = 0;                          // its unused values, at its end

    ValueStore() = default;
    ValueStore(ValueStore&& other) noexcept { *this = std::move(other); }
    ValueStore& operator=(ValueStore&& other) noexcept {
      chunks = std::move(other.chunks);
      adopted = std::move(other.adopted);
      filling = other.filling;
      left = other.left;
      other.chunks.clear();
      other.adopted.clear();
      other.filling = other.left = 0;
      return *this;
    }
  };
  ValueStore values_;
  IdIndex index_;
  ReusedDeque<Library> libraries_;
  IdIndex libraryIndex_;
  ReadScratch scratch_;
};

// Text from a file as it may be shown in a message: printable characters as they are; control
// characters, invalid UTF-8 and the like as \xNN; at most `limit` bytes of the text, then "...".
std::string Printable(std::string_view text, size_t limit = 120);

}  // namespace engine::serial
