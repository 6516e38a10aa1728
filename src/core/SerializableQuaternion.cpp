#include "core/SerializableQuaternion.h"

#include "engine/serial/JsonFloat.h"

namespace Korvel {

std::string SerializableQuaternion::ToString() const {
  using engine::serial::FloatText;
  // Built by appending: GCC 12 warns falsely (-Wrestrict) about a chain of string + string.
  std::string text = "[";
  text += FloatText(x);
  text += ", ";
  text += FloatText(y);
  text += ", ";
  text += FloatText(z);
  text += ", ";
  text += FloatText(w);
  text += "]";
  return text;
}

}  // namespace Korvel
