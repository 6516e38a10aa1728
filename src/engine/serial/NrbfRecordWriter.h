#pragma once
// Writes one record straight into MS-NRBF bytes, with no Graph in between: a root class whose
// members are primitives, strings and generic lists of classes with primitive members only (the
// shape of the game's save records), every class in one library. The bytes are exactly those
// NrbfWriter writes for the same record's graph, and BinaryFormatter for the object: the root, its
// strings inline, then the lists in member order, their `_items` arrays, then each array's
// elements; the first object of a class with its full class record, later ones as ClassWithId.
//
//   NrbfRecordWriter w(bytes, library, kRoot);
//   w.Bool(...); w.String(...); w.List(kListOfLevels, kLevel, levels, [](NrbfRecordWriter& w, auto& e) {...});
//   w.Finish();
//
// The members are written in the layout's order; the calls are checked against the layout's member
// types in debug builds.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/collections/List.h"
#include "engine/serial/NrbfGraph.h"

namespace engine::serial {

class NrbfRecordWriter {
 public:
  // The layout of System.Collections.Generic.List`1 of `element` (members _items, _size, _version).
  static ClassLayout ListLayout(const ClassLayout& element, const std::string& libraryName);

  // Starts the stream in `out`, emptied first. Its capacity is kept: a caller that keeps the
  // buffer from one save to the next allocates nothing. The layouts must outlive the writer.
  NrbfRecordWriter(std::vector<uint8_t>& out, std::string_view libraryName, const ClassLayout& root);

  // The open object's next member (the root's, or an element's inside a list's write function).
  void Bool(bool v);
  void Int32(int32_t v);
  void Single(float v);
  void DateTime(uint64_t raw);                       // ticks | kind << 62
  void String(const std::optional<std::string>& s);  // root members only
  // A root member holding the list; `write(writer, entry)` writes each entry's members (a lambda
  // without captures). `list` comes from ListLayout(element, …).
  template <class T, class Write>
  void List(const ClassLayout& list, const ClassLayout& element, const engine::List<T>& entries, Write) {
    static_assert(std::is_empty_v<Write>, "the entries' write function is a lambda without captures");
    AddList(
        list, element, &entries, entries.Count(), entries.Capacity(), entries.Version(),
        [](NrbfRecordWriter& w, const void* l, size_t i) { Write{}(w, (*static_cast<const engine::List<T>*>(l))[i]); });
  }
  // Writes what the root refers to and MessageEnd. `out` then holds the whole stream.
  void Finish();

 private:
  using WriteEntry = void (*)(NrbfRecordWriter&, const void* entries, size_t index);
  struct PendingList {
    const ClassLayout* list;
    const ClassLayout* element;
    const void* entries;
    int32_t count, capacity, version;
    WriteEntry write;
    int32_t id = 0, arrayId = 0, firstElementId = 0;
  };
  static constexpr size_t kMaxLists = 8;
  static constexpr size_t kMaxClasses = 16;

  void AddList(const ClassLayout& list, const ClassLayout& element, const void* entries, int32_t count,
               int32_t capacity, int32_t version, WriteEntry write);
  void U8(uint8_t v) { out_.push_back(v); }
  void I32(int32_t v);
  void Text(std::string_view s);
  void Nulls(int32_t n);
  void Expect(BinaryType type, PrimitiveType primitive);
  // The class record of an object of `layout` (in full the first time), then its members follow.
  void Open(const ClassLayout& layout, int32_t id);
  void Close();

  std::vector<uint8_t>& out_;
  int32_t counter_ = 0;  // object and library ids share one counter, handed out as first met
  int32_t library_ = 0;
  const ClassLayout* open_ = nullptr;
  size_t member_ = 0;
  bool inElement_ = false;
  std::array<PendingList, kMaxLists> lists_{};
  size_t listCount_ = 0;
  std::array<std::pair<const ClassLayout*, int32_t>, kMaxClasses> classes_{};  // written in full, by id
  size_t classCount_ = 0;
};

}  // namespace engine::serial
