/*
 * Formats a float, checks the text by parsing it back, then parses it again as a double.
 */
#include "engine/serial/JsonFloat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine::serial {

std::string FloatText(float f) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7G", double(f));
  // NaN compares unequal even to itself, so it is formatted twice.
  if (std::strtof(text, nullptr) != f) std::snprintf(text, sizeof text, "%.9G", double(f));
  return text;
}

double FloatForJson(float f) {
  if (!std::isfinite(f)) return double(f);
  return std::strtod(FloatText(f).c_str(), nullptr);
}

}  // namespace engine::serial
