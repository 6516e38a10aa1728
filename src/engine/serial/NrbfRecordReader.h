#pragma once
// Reads one record straight out of MS-NRBF bytes, with no Graph in between, when the bytes are
// laid out exactly as NrbfRecordWriter lays out that record (and BinaryFormatter does): the same
// class records, the same object ids, the same order, the same encoding of every count and null
// run. It is the writer's mirror, called in the same order with the same layouts:
//
//   NrbfRecordReader r(bytes, library, kRoot, maxEntries);
//   r.Bool(...); r.String(...); r.List(kListOfLevels, kLevel, levels, [](NrbfRecordReader& r, auto& e) {...});
//   if (r.Finish()) ... the record holds what the bytes say
//
// Anything else (another valid order or id numbering, a renamed or missing member, a damaged or
// hostile stream) only makes Finish false: the caller then reads the bytes through NrbfReader,
// which takes any valid stream and names what is wrong. So whatever this reader takes, the
// general reader reads to the same record, and writing that record gives the same bytes again.
// It reads each byte once, allocates only the record's own strings and lists, and never more
// than the bytes left can hold.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/collections/List.h"
#include "engine/serial/NrbfGraph.h"

namespace engine::serial {

class NrbfRecordReader {
 public:
  // `maxEntries`: the longest list taken; a longer one is left to the general reader (which
  // refuses it). The layouts must outlive the reader.
  NrbfRecordReader(std::span<const uint8_t> bytes, std::string_view libraryName, const ClassLayout& root,
                   int32_t maxEntries);

  // The open object's next member (the root's, or an element's inside a list's read function).
  // After a mismatch they read nothing more and leave their targets as they are.
  void Bool(bool& v);  // a byte 0 or 1 (the writer's): any other is not this layout
  void Int32(int32_t& v);
  void Single(float& v);
  void DateTime(uint64_t& raw);                // ticks | kind << 62, unchecked
  void String(std::optional<std::string>& s);  // root members only
  // A root member holding the list; `read(reader, entry)` reads each entry's members (a lambda
  // without captures). `list` comes from NrbfRecordWriter::ListLayout(element, …).
  template <class T, class Read>
  void List(const ClassLayout& list, const ClassLayout& element, engine::List<T>& entries, Read) {
    static_assert(std::is_empty_v<Read>, "the entries' read function is a lambda without captures");
    AddList(list, element, &entries, [](NrbfRecordReader& r, void* l, int32_t count, int32_t capacity, int32_t version) {
      std::vector<T> items(static_cast<size_t>(count));
      for (size_t i = 0; i < items.size() && r.ok_; ++i) {
        r.Open(*r.lists_[r.reading_].element, r.lists_[r.reading_].firstElementId + int32_t(i));
        r.inElement_ = true;
        Read{}(r, items[i]);
        r.inElement_ = false;
        r.Close();
      }
      if (r.ok_) static_cast<engine::List<T>*>(l)->Restore(std::move(items), capacity, version);
    });
  }
  // The record's own check failed on a value read (a date out of range, say): the bytes are left
  // to the general reader, whose error names it.
  void Reject() { Mismatch(); }
  // Reads what the root refers to and MessageEnd; true when the whole stream was this record's.
  bool Finish();

 private:
  using ReadEntries = void (*)(NrbfRecordReader&, void* entries, int32_t count, int32_t capacity, int32_t version);
  struct PendingList {
    const ClassLayout* list;
    const ClassLayout* element;
    void* entries;
    ReadEntries read;
    int32_t id = 0, arrayId = 0, firstElementId = 0;
    int32_t count = 0, capacity = 0, version = 0;
  };
  static constexpr size_t kMaxLists = 8;
  static constexpr size_t kMaxClasses = 16;

  void AddList(const ClassLayout& list, const ClassLayout& element, void* entries, ReadEntries read);
  void Mismatch();
  // The next n bytes, or null (and the reading stops) when fewer are left.
  const uint8_t* Take(size_t n);
  bool U8(uint8_t& v);
  bool I32(int32_t& v);
  void ExpectU8(uint8_t v);
  void ExpectI32(int32_t v);
  void ExpectText(std::string_view s);
  // A LengthPrefixedString's length in the writer's (shortest) encoding.
  bool TextLength(uint32_t& n);
  void ExpectNulls(int32_t n);
  void Expect(BinaryType type, PrimitiveType primitive);
  void Open(const ClassLayout& layout, int32_t id);
  void Close();

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
  int32_t maxEntries_;
  int32_t counter_ = 0;  // object and library ids share one counter, handed out as first met
  int32_t library_ = 0;
  const ClassLayout* open_ = nullptr;
  size_t member_ = 0;
  bool inElement_ = false;
  std::array<PendingList, kMaxLists> lists_{};
  size_t listCount_ = 0;
  size_t reading_ = 0;  // the list whose entries are being read
  std::array<std::pair<const ClassLayout*, int32_t>, kMaxClasses> classes_{};  // read in full, by id
  size_t classCount_ = 0;
};

}  // namespace engine::serial
