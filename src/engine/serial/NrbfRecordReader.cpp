/*
 * Checks a byte stream against the single layout that the caller's sequence of calls predicts, and
 * copies out the values which that layout leaves open. The constructor consumes the header, the
 * library and the root's class record, the member calls walk through the root's values, and Finish
 * reads the lists that were only referenced until then. Expected ids come from counter_, so the
 * calls must follow the layout's member order. A difference is sticky: later reads fail too, so
 * callers need not test after each call. Targets may already be changed by then, and only Finish's
 * result tells whether the record is usable.
 */
#include "engine/serial/NrbfRecordReader.h"

#include <cassert>
#include <cstring>

namespace engine::serial {

NrbfRecordReader::NrbfRecordReader(std::span<const uint8_t> bytes, std::string_view libraryName,
                                   const ClassLayout& root, int32_t maxEntries)
    : bytes_(bytes), maxEntries_(maxEntries) {
  assert(!root.isSystem && root.hasTypes);
  // Ids follow the order of first mention: the root takes 1 and the library 2, so the next object
  // mentioned is 3.
  const int32_t rootId = ++counter_;
  ExpectU8(uint8_t(RecordType::SerializedStreamHeader));
  ExpectI32(rootId);
  ExpectI32(-1);  // no header id
  ExpectI32(1);   // version 1.0
  ExpectI32(0);
  library_ = ++counter_;
  ExpectU8(uint8_t(RecordType::BinaryLibrary));
  ExpectI32(library_);
  ExpectText(libraryName);
  Open(root, rootId);
}

void NrbfRecordReader::Mismatch() {
  ok_ = false;
  pos_ = bytes_.size();  // every later read finds nothing left
}

const uint8_t* NrbfRecordReader::Take(size_t n) {
  // pos_ never passes the end, so the subtraction cannot wrap. ok_ is tested as well because a
  // request for 0 bytes would otherwise succeed after a mismatch.
  if (!ok_ || bytes_.size() - pos_ < n) {
    Mismatch();
    return nullptr;
  }
  const uint8_t* p = bytes_.data() + pos_;
  pos_ += n;
  return p;
}

bool NrbfRecordReader::U8(uint8_t& v) {
  const uint8_t* p = Take(1);
  if (p) v = *p;
  return p;
}

bool NrbfRecordReader::I32(int32_t& v) {
  const uint8_t* p = Take(4);
  if (p) v = int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
  return p;
}

void NrbfRecordReader::ExpectU8(uint8_t v) {
  uint8_t b;
  if (U8(b) && b != v) Mismatch();
}

void NrbfRecordReader::ExpectI32(int32_t v) {
  int32_t i;
  if (I32(i) && i != v) Mismatch();
}

bool NrbfRecordReader::TextLength(uint32_t& n) {
  n = 0;
  for (int i = 0; i < 5; ++i) {
    uint8_t b;
    if (!U8(b)) return false;
    // Seven bits a byte, lowest group first: 300 is stored as AC 02, giving 44 | 2 << 7.
    n |= uint32_t(b & 0x7F) << (7 * i);
    if (!(b & 0x80)) {
      // The shortest form only, as the writer gives: no trailing zero group, below 2^31.
      if ((i > 0 && b == 0) || (i == 4 && b > 7)) break;
      return true;
    }
  }
  Mismatch();
  return false;
}

void NrbfRecordReader::ExpectText(std::string_view s) {
  uint32_t n;
  if (!TextLength(n)) return;
  if (n != s.size()) return Mismatch();
  const uint8_t* p = Take(n);
  if (p && std::memcmp(p, s.data(), n) != 0) Mismatch();
}

// As the writer encodes a run of n nulls (none for 0).
void NrbfRecordReader::ExpectNulls(int32_t n) {
  if (n <= 0) return;
  if (n == 1) return ExpectU8(uint8_t(RecordType::ObjectNull));
  // The run length must fit one byte here: 5 nulls are the record code and a 5, while 256 nulls
  // need the four-byte form.
  if (n < 256) {
    ExpectU8(uint8_t(RecordType::ObjectNullMultiple256));
    return ExpectU8(uint8_t(n));
  }
  ExpectU8(uint8_t(RecordType::ObjectNullMultiple));
  ExpectI32(n);
}

// Checks the caller against the layout, not the stream; without asserts it only advances member_.
void NrbfRecordReader::Expect([[maybe_unused]] BinaryType type, [[maybe_unused]] PrimitiveType primitive) {
  assert(open_ && member_ < open_->memberTypes.size());
  assert(open_->memberTypes[member_].type == type);
  assert(type != BinaryType::Primitive || open_->memberTypes[member_].primitive == primitive);
  ++member_;
}

void NrbfRecordReader::Open(const ClassLayout& layout, int32_t id) {
  assert(layout.hasTypes && layout.memberTypes.size() == layout.memberNames.size());
  open_ = &layout;
  member_ = 0;
  for (size_t i = 0; i < classCount_; ++i) {
    // Layouts are matched by address, not by content. The first use expects the full class record,
    // and a later one just a ClassWithId naming the id of that first object.
    if (classes_[i].first != &layout) continue;
    ExpectU8(uint8_t(RecordType::ClassWithId));
    ExpectI32(id);
    ExpectI32(classes_[i].second);
    return;
  }
  assert(classCount_ < kMaxClasses);
  classes_[classCount_++] = {&layout, id};
  ExpectU8(uint8_t(layout.isSystem ? RecordType::SystemClassWithMembersAndTypes
                                   : RecordType::ClassWithMembersAndTypes));
  ExpectI32(id);
  ExpectText(layout.name);
  ExpectI32(int32_t(layout.memberNames.size()));
  for (const std::string& name : layout.memberNames) ExpectText(name);
  for (const TypeInfo& t : layout.memberTypes) ExpectU8(uint8_t(t.type));
  // A second pass, because the stream holds all the type codes before the first type's additional
  // information.
  for (const TypeInfo& t : layout.memberTypes) {
    switch (t.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: ExpectU8(uint8_t(t.primitive)); break;
      case BinaryType::SystemClass: ExpectText(t.className); break;
      case BinaryType::Class:
        ExpectText(t.className);
        ExpectI32(library_);
        break;
      default: break;
    }
  }
  if (!layout.isSystem) ExpectI32(library_);
}

void NrbfRecordReader::Close() {
  assert(!ok_ || (open_ && member_ == open_->memberTypes.size()));  // every member read
  open_ = nullptr;
}

void NrbfRecordReader::Bool(bool& v) {
  Expect(BinaryType::Primitive, PrimitiveType::Boolean);
  uint8_t b;
  if (!U8(b)) return;
  if (b > 1) return Mismatch();
  v = b != 0;
}

void NrbfRecordReader::Int32(int32_t& v) {
  Expect(BinaryType::Primitive, PrimitiveType::Int32);
  I32(v);
}

void NrbfRecordReader::Single(float& v) {
  Expect(BinaryType::Primitive, PrimitiveType::Single);
  int32_t bits;
  if (I32(bits)) std::memcpy(&v, &bits, 4);  // NaNs bit for bit
}

void NrbfRecordReader::DateTime(uint64_t& raw) {
  Expect(BinaryType::Primitive, PrimitiveType::DateTime);
  int32_t low, high;
  if (I32(low) && I32(high)) raw = uint64_t(uint32_t(low)) | uint64_t(uint32_t(high)) << 32;
}

void NrbfRecordReader::String(std::optional<std::string>& s) {
  assert(!inElement_);  // elements hold primitives only
  Expect(BinaryType::String, PrimitiveType::None);
  uint8_t record;
  if (!U8(record)) return;
  if (record == uint8_t(RecordType::ObjectNull)) {
    s.reset();
    return;
  }
  if (record != uint8_t(RecordType::BinaryObjectString)) return Mismatch();
  // An id is used up only by a string that is present; a null one leaves the numbering unchanged.
  ExpectI32(++counter_);
  uint32_t n;
  if (!TextLength(n)) return;
  if (const uint8_t* p = Take(n)) s.emplace(reinterpret_cast<const char*>(p), n);
}

// Only the reference is read here. The entries pointer and both layouts are kept until Finish, so
// they must stay valid that long.
void NrbfRecordReader::AddList(const ClassLayout& list, const ClassLayout& element, void* entries, ReadEntries read) {
  assert(!inElement_ && listCount_ < kMaxLists && list.memberNames.size() == 3);
  Expect(BinaryType::SystemClass, PrimitiveType::None);
  PendingList& p = lists_[listCount_++];
  p = {&list, &element, entries, read};
  p.id = ++counter_;
  ExpectU8(uint8_t(RecordType::MemberReference));
  ExpectI32(p.id);
}

bool NrbfRecordReader::Finish() {
  Close();
  // In the writer's order: the lists, their arrays, the arrays' elements.
  for (size_t i = 0; i < listCount_; ++i) {
    PendingList& p = lists_[i];
    // With two lists in the record, the list objects are 3 and 4 if no strings are present, their
    // arrays 5 and 6, and the elements start at 7.
    Open(*p.list, p.id);
    p.arrayId = ++counter_;
    Expect(BinaryType::Class, PrimitiveType::None);
    ExpectU8(uint8_t(RecordType::MemberReference));
    ExpectI32(p.arrayId);
    Int32(p.count);
    Int32(p.version);
    Close();
  }
  for (size_t i = 0; i < listCount_ && ok_; ++i) {
    PendingList& p = lists_[i];
    ExpectU8(uint8_t(RecordType::BinaryArray));
    ExpectI32(p.arrayId);
    ExpectU8(uint8_t(BinaryArrayType::Single));
    ExpectI32(1);  // rank
    I32(p.capacity);
    ExpectU8(uint8_t(BinaryType::Class));
    ExpectText(p.element->name);
    ExpectI32(library_);
    // The writer's lists: 0 <= count <= capacity. Each entry's reference takes five bytes, so
    // the count is checked against the bytes left before anything is sized by it.
    if (!ok_ || p.count < 0 || p.count > p.capacity || p.count > maxEntries_ ||
        size_t(p.count) > (bytes_.size() - pos_) / 5) {
      Mismatch();
      break;
    }
    // The elements follow later, and entry i must then carry the id firstElementId + i.
    p.firstElementId = counter_ + 1;
    for (int32_t e = 0; e < p.count && ok_; ++e) {
      ExpectU8(uint8_t(RecordType::MemberReference));
      ExpectI32(++counter_);
    }
    ExpectNulls(p.capacity - p.count);
  }
  // reading_ is a member because the read functions capture nothing and find their list's element
  // layout and first id through it.
  for (reading_ = 0; reading_ < listCount_ && ok_; ++reading_) {
    const PendingList& p = lists_[reading_];
    p.read(*this, p.entries, p.count, p.capacity, p.version);
  }
  ExpectU8(uint8_t(RecordType::MessageEnd));
  // Both tests are needed: a mismatch also puts pos_ at the end, and a matching record may still
  // be followed by extra bytes.
  return ok_ && pos_ == bytes_.size();
}

}  // namespace engine::serial
