#include "core/SerializableQuaternion.h"

#include "engine/serial/JsonFloat.h"

namespace Korvel {

std::string SerializableQuaternion::ToString() const {
  using engine::serial::FloatText;
  return "[" + FloatText(x) + ", " + FloatText(y) + ", " + FloatText(z) + ", " + FloatText(w) + "]";
}

}  // namespace Korvel
