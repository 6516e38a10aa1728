/*
 * Streams a record in two stages, keeping only a short list of pending work. The constructor
 * writes the header, the library and the root's class record; each member call then passes Expect,
 * which steps a cursor through the open layout, and appends its bytes. A list member leaves just a
 * reference behind and is parked in lists_ until Finish writes the lists, their arrays and their
 * elements in three passes. Ids come from one running counter, so the order of calls decides the
 * numbering.
 */
#include "engine/serial/NrbfRecordWriter.h"

#include <cassert>
#include <cstring>

#include "engine/serial/NrbfList.h"

namespace engine::serial {

// The array's library id is left at 0 because Open writes library_ for class-typed members and
// does not read the one in the type.
ClassLayout NrbfRecordWriter::ListLayout(const ClassLayout& element, const std::string& libraryName) {
  ClassLayout list;
  list.name = NrbfList::ClassName(element.name, libraryName);
  list.isSystem = true;
  list.memberNames = {"_items", "_size", "_version"};
  list.memberTypes = {TypeInfo::OfClass(element.name + "[]", 0), TypeInfo::Of(PrimitiveType::Int32),
                      TypeInfo::Of(PrimitiveType::Int32)};
  return list;
}

NrbfRecordWriter::NrbfRecordWriter(std::vector<uint8_t>& out, std::string_view libraryName, const ClassLayout& root)
    : out_(out) {
  assert(!root.isSystem && root.hasTypes);
  out_.clear();
  // The root takes id 1 before the library takes 2, since the header must name the root ahead of
  // its record.
  const int32_t rootId = ++counter_;
  U8(uint8_t(RecordType::SerializedStreamHeader));
  I32(rootId);
  I32(-1);  // no header id
  I32(1);   // version 1.0
  I32(0);
  library_ = ++counter_;
  U8(uint8_t(RecordType::BinaryLibrary));
  I32(library_);
  Text(libraryName);
  Open(root, rootId);
}

// Shifts put the low byte first whatever the host's byte order: 258 becomes 02 01 00 00.
void NrbfRecordWriter::I32(int32_t v) {
  const uint32_t u = uint32_t(v);
  const uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
  out_.insert(out_.end(), b, b + 4);
}

// LengthPrefixedString: a 7-bit encoded length, then the UTF-8 bytes.
void NrbfRecordWriter::Text(std::string_view s) {
  // The low seven bits go first, and the high bit says more follow: 300 gives AC 02. The do loop
  // still writes one 00 byte for an empty string.
  uint32_t n = uint32_t(s.size());
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    U8(n ? (b | 0x80) : b);
  } while (n);
  out_.insert(out_.end(), s.begin(), s.end());
}

void NrbfRecordWriter::Nulls(int32_t n) {
  if (n <= 0) return;
  if (n == 1) {
    U8(uint8_t(RecordType::ObjectNull));
  } else if (n < 256) {
    U8(uint8_t(RecordType::ObjectNullMultiple256));
    U8(uint8_t(n));
  } else {
    U8(uint8_t(RecordType::ObjectNullMultiple));
    I32(n);
  }
}

void NrbfRecordWriter::Expect([[maybe_unused]] BinaryType type, [[maybe_unused]] PrimitiveType primitive) {
  assert(open_ && member_ < open_->memberTypes.size());
  assert(open_->memberTypes[member_].type == type);
  assert(type != BinaryType::Primitive || open_->memberTypes[member_].primitive == primitive);
  // Outside the asserts, so the cursor advances in release builds too.
  ++member_;
}

void NrbfRecordWriter::Open(const ClassLayout& layout, int32_t id) {
  assert(layout.hasTypes && layout.memberTypes.size() == layout.memberNames.size());
  open_ = &layout;
  member_ = 0;
  // Layouts are matched by address, not content, so every object of a class must pass the same
  // ClassLayout instance to get the short record.
  for (size_t i = 0; i < classCount_; ++i) {
    if (classes_[i].first != &layout) continue;
    U8(uint8_t(RecordType::ClassWithId));
    I32(id);
    I32(classes_[i].second);
    return;
  }
  assert(classCount_ < kMaxClasses);
  classes_[classCount_++] = {&layout, id};
  U8(uint8_t(layout.isSystem ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes));
  I32(id);
  Text(layout.name);
  I32(int32_t(layout.memberNames.size()));
  for (const std::string& name : layout.memberNames) Text(name);
  for (const TypeInfo& t : layout.memberTypes) U8(uint8_t(t.type));
  // A second pass, because all type bytes come before the first piece of extra type data.
  for (const TypeInfo& t : layout.memberTypes) {
    switch (t.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: U8(uint8_t(t.primitive)); break;
      case BinaryType::SystemClass: Text(t.className); break;
      case BinaryType::Class:
        Text(t.className);
        I32(library_);
        break;
      default: break;
    }
  }
  if (!layout.isSystem) I32(library_);
}

void NrbfRecordWriter::Close() {
  assert(open_ && member_ == open_->memberTypes.size());  // every member written
  open_ = nullptr;
}

void NrbfRecordWriter::Bool(bool v) {
  Expect(BinaryType::Primitive, PrimitiveType::Boolean);
  U8(v ? 1 : 0);
}

void NrbfRecordWriter::Int32(int32_t v) {
  Expect(BinaryType::Primitive, PrimitiveType::Int32);
  I32(v);
}

void NrbfRecordWriter::Single(float v) {
  Expect(BinaryType::Primitive, PrimitiveType::Single);
  uint32_t u;
  std::memcpy(&u, &v, 4);
  I32(int32_t(u));
}

void NrbfRecordWriter::DateTime(uint64_t raw) {
  Expect(BinaryType::Primitive, PrimitiveType::DateTime);
  // Low half first, which makes the two writes one little-endian 64-bit value.
  I32(int32_t(uint32_t(raw)));
  I32(int32_t(uint32_t(raw >> 32)));
}

void NrbfRecordWriter::String(const std::optional<std::string>& s) {
  assert(!inElement_);  // elements hold primitives only
  Expect(BinaryType::String, PrimitiveType::None);
  // A null string uses up no id, so the ids after it move down by one.
  if (!s) return U8(uint8_t(RecordType::ObjectNull));
  U8(uint8_t(RecordType::BinaryObjectString));
  I32(++counter_);
  Text(*s);
}

void NrbfRecordWriter::AddList(const ClassLayout& list, const ClassLayout& element, const void* entries, int32_t count,
                               int32_t capacity, int32_t version, WriteEntry write) {
  assert(!inElement_ && listCount_ < kMaxLists && list.memberNames.size() == 3);
  Expect(BinaryType::SystemClass, PrimitiveType::None);
  PendingList& p = lists_[listCount_++];
  // Only the address of the entries is kept, while the count is copied now; the list must stay
  // alive and unchanged until Finish. Raising capacity to at least count keeps the null padding
  // from going negative.
  p = {&list, &element, entries, count, capacity < count ? count : capacity, version, write};
  p.id = ++counter_;
  U8(uint8_t(RecordType::MemberReference));
  I32(p.id);
}

void NrbfRecordWriter::Finish() {
  Close();
  // Breadth-first, as the objects are first met: the lists, their arrays, the arrays' elements.
  for (size_t i = 0; i < listCount_; ++i) {
    PendingList& p = lists_[i];
    Open(*p.list, p.id);
    p.arrayId = ++counter_;
    // Passes the _items slot by hand, so that the two Int32 calls below land on _size and
    // _version.
    Expect(BinaryType::Class, PrimitiveType::None);
    U8(uint8_t(RecordType::MemberReference));
    I32(p.arrayId);
    Int32(p.count);
    Int32(p.version);
    Close();
  }
  for (size_t i = 0; i < listCount_; ++i) {
    PendingList& p = lists_[i];
    U8(uint8_t(RecordType::BinaryArray));
    I32(p.arrayId);
    U8(uint8_t(BinaryArrayType::Single));
    I32(1);  // rank
    I32(p.capacity);
    U8(uint8_t(BinaryType::Class));
    Text(p.element->name);
    I32(library_);
    // Reserves a consecutive block of ids for the last pass. With lists 3 and 4 holding two and
    // one entries, the arrays are 5 and 6 and the elements 7, 8 and 9.
    p.firstElementId = counter_ + 1;
    for (int32_t e = 0; e < p.count; ++e) {
      U8(uint8_t(RecordType::MemberReference));
      I32(++counter_);
    }
    Nulls(p.capacity - p.count);
  }
  for (size_t i = 0; i < listCount_; ++i) {
    const PendingList& p = lists_[i];
    for (int32_t e = 0; e < p.count; ++e) {
      Open(*p.element, p.firstElementId + e);
      // While this is set, String and AddList assert, which holds write functions to primitives.
      inElement_ = true;
      p.write(*this, p.entries, size_t(e));
      inElement_ = false;
      Close();
    }
  }
  U8(uint8_t(RecordType::MessageEnd));
}

}  // namespace engine::serial
