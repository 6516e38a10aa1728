#pragma once
// Writes catalog JSON the way the content files are authored: two-space indents, and any list or
// object that fits on one line (up to 120 columns) kept on one line, so curves and obstacle groups
// stay readable and diffs stay small.
#include <nlohmann/json.hpp>
#include <string>

namespace Korvel {

class CatalogJsonWriter {
 public:
  static std::string Write(const nlohmann::ordered_json& doc);  // ends with a newline
};

}  // namespace Korvel
