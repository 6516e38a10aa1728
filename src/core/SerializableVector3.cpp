#include "core/SerializableVector3.h"

#include "engine/serial/JsonFloat.h"

namespace Korvel {

std::string SerializableVector3::ToString() const {
  using engine::serial::FloatText;
  // Built by appending: GCC 12 warns falsely (-Wrestrict) about a chain of string + string.
  std::string text = "[";
  text += FloatText(x);
  text += ", ";
  text += FloatText(y);
  text += ", ";
  text += FloatText(z);
  text += "]";
  return text;
}

}  // namespace Korvel
