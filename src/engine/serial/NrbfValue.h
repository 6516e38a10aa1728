#pragma once
// One slot of a stream's object graph: a class member or an array element.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/serial/NrbfTypes.h"

namespace engine::serial {

struct Value {
  enum class Kind : uint8_t {
    Null,       // ObjectNull (or a null primitive-typed slot never occurs)
    Primitive,  // MemberPrimitiveTyped / MemberPrimitiveUnTyped
    Reference,  // an object of the graph by id (inline records are registered and referred to)
    NullRun,    // inside arrays only: `id` consecutive nulls (adjacent null records are merged)
  };

  // Sixteen bytes: a hostile stream can hold millions of one-byte nulls and five-byte references.
  Kind kind = Kind::Null;
  PrimitiveType type = PrimitiveType::None;
  int32_t id = 0;     // Reference: the object id; NullRun: how many nulls
  uint64_t bits = 0;  // the primitive's little-endian bit pattern; Char: its code point;
                      // Decimal: the index of its text in Graph::decimals

  static Value Null() { return {}; }
  static Value Ref(int32_t id) { return {Kind::Reference, PrimitiveType::None, id, 0}; }
  static Value Nulls(int32_t count) { return {Kind::NullRun, PrimitiveType::None, count, 0}; }
  static Value Raw(PrimitiveType t, uint64_t bits) { return {Kind::Primitive, t, 0, bits}; }
  static Value Bool(bool b) { return Raw(PrimitiveType::Boolean, b ? 1 : 0); }
  static Value Int32(int32_t v) { return Raw(PrimitiveType::Int32, uint32_t(v)); }
  static Value Single(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return Raw(PrimitiveType::Single, u);
  }
  static Value DateTimeRaw(uint64_t raw) { return Raw(PrimitiveType::DateTime, raw); }

  bool Is(PrimitiveType t) const { return kind == Kind::Primitive && type == t; }
  bool IsNull() const { return kind == Kind::Null || kind == Kind::NullRun; }
  // Slots the value fills in an array.
  int64_t Slots() const { return kind == Kind::NullRun ? id : 1; }
  bool AsBool() const { return bits != 0; }
  int32_t AsInt32() const { return int32_t(uint32_t(bits)); }
  int64_t AsInt64() const { return int64_t(bits); }
  float AsSingle() const {
    uint32_t u = uint32_t(bits);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
  }
  double AsDouble() const {
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
  }

  friend bool operator==(const Value&, const Value&) = default;
};
static_assert(sizeof(Value) == 16);

// What a slot holds, for error texts: "Int32", "null", "a reference".
std::string DescribeValue(const Value& v);

}  // namespace engine::serial
