/*
 * Maps a value's kind to fixed words, naming the type only for primitives; "?" is left for kinds
 * outside the enum.
 */
#include "engine/serial/NrbfValue.h"

namespace engine::serial {

std::string DescribeValue(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Null: return "null";
    case Value::Kind::NullRun: return "a run of nulls";
    case Value::Kind::Reference: return "an object reference";
    case Value::Kind::Primitive: return PrimitiveTypeName(v.type);
  }
  return "?";
}

}  // namespace engine::serial
