/*
 * Builds a stream as a chain of calls, each appending to one byte vector and returning the
 * builder. The number helpers write little-endian, and the record helpers are put together from
 * them: a record type byte, then the fields. Ids, counts and order are not checked against each
 * other, so malformed streams can be written as easily as valid ones. Two free functions move
 * whole byte vectors to and from files.
 */
#pragma once
// Hand-written MS-NRBF streams for tests: records byte by byte, in whatever order a test needs.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "engine/serial/NrbfTypes.h"

namespace testing_support {

class StreamBytes {
 public:
  using RT = engine::serial::RecordType;
  using PT = engine::serial::PrimitiveType;
  using BT = engine::serial::BinaryType;

  StreamBytes& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  StreamBytes& Rec(RT t) { return U8(uint8_t(t)); }
  StreamBytes& I32(int32_t v) {
    // The cast to unsigned makes the shifts work on the plain bit pattern: 1 becomes 01 00 00 00
    // and -1 becomes FF FF FF FF.
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    return *this;
  }
  StreamBytes& U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
    return *this;
  }
  StreamBytes& Str(const std::string& s) {
    uint32_t n = uint32_t(s.size());
    // The length in bytes, seven bits at a time, lowest first, with the high bit set while more
    // follow: 300 becomes AC 02. The loop runs at least once, so an empty string still gets its
    // zero length byte.
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      U8(n ? (b | 0x80) : b);
    } while (n);
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  StreamBytes& Raw(std::initializer_list<uint8_t> raw) {
    bytes.insert(bytes.end(), raw);
    return *this;
  }
  StreamBytes& Append(const StreamBytes& more) {
    bytes.insert(bytes.end(), more.bytes.begin(), more.bytes.end());
    return *this;
  }

  // SerializedStreamHeader with the given root, version 1.0.
  StreamBytes& Header(int32_t root = 1) { return Rec(RT::SerializedStreamHeader).I32(root).I32(-1).I32(1).I32(0); }
  StreamBytes& Library(int32_t id, const std::string& name) { return Rec(RT::BinaryLibrary).I32(id).Str(name); }
  StreamBytes& End() { return Rec(RT::MessageEnd); }
  StreamBytes& Ref(int32_t id) { return Rec(RT::MemberReference).I32(id); }
  StreamBytes& Null() { return Rec(RT::ObjectNull); }
  StreamBytes& String(int32_t id, const std::string& s) { return Rec(RT::BinaryObjectString).I32(id).Str(s); }
  // ClassInfo: id, name, member names.
  StreamBytes& ClassInfo(int32_t id, const std::string& name, std::initializer_list<std::string> members) {
    // Writes no record type byte, so the caller puts `Rec` in front and adds whatever that record
    // needs after the names.
    I32(id).Str(name).I32(int32_t(members.size()));
    for (auto& m : members) Str(m);
    return *this;
  }

  std::vector<uint8_t> bytes;
};

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, not an error.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The copies of the reference saves kept with these tests.
inline std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(KORVEL_SOURCE_DIR) / "tests/persistence/fixtures" / name;
}

}  // namespace testing_support
