#include "core/SerializableVector3.h"

#include "engine/serial/JsonFloat.h"

namespace Korvel {

std::string SerializableVector3::ToString() const {
  using engine::serial::FloatText;
  return "[" + FloatText(x) + ", " + FloatText(y) + ", " + FloatText(z) + "]";
}

}  // namespace Korvel
