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
    Primitive,  // MemberPrimitiveTyped / MemberPrimitiveUnTyped / a primitive array element
    Reference,  // an object of the graph by id (inline records are registered and referred to)
    NullRun,    // inside arrays only: `count` consecutive nulls, as the stream folds them
  };

  Kind kind = Kind::Null;
  PrimitiveType type = PrimitiveType::None;
  uint64_t bits = 0;  // the primitive's little-endian bit pattern; Char: its code point
  int32_t id = 0;     // Reference: the object id; NullRun: how many nulls
  std::string text;   // Decimal: its text as stored

  static Value Null() { return {}; }
  static Value Ref(int32_t id) { return {Kind::Reference, PrimitiveType::None, 0, id, {}}; }
  static Value Nulls(int32_t count) { return {Kind::NullRun, PrimitiveType::None, 0, count, {}}; }
  static Value Raw(PrimitiveType t, uint64_t bits) { return {Kind::Primitive, t, bits, 0, {}}; }
  static Value Bool(bool b) { return Raw(PrimitiveType::Boolean, b ? 1 : 0); }
  static Value Int32(int32_t v) { return Raw(PrimitiveType::Int32, uint32_t(v)); }
  static Value Single(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return Raw(PrimitiveType::Single, u);
  }
  static Value DateTimeRaw(uint64_t raw) { return Raw(PrimitiveType::DateTime, raw); }
  static Value Decimal(std::string digits) {
    return {Kind::Primitive, PrimitiveType::Decimal, 0, 0, std::move(digits)};
  }

  bool Is(PrimitiveType t) const { return kind == Kind::Primitive && type == t; }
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

// What a slot holds, for error texts: "Int32", "null", "a reference".
std::string DescribeValue(const Value& v);

}  // namespace engine::serial
