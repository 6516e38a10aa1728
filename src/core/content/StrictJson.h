#pragma once
// Reads a catalog file as JSON, reporting what the plain parser lets through: a key given twice
// in one object (the parser would silently keep the last one).
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/content/ContentProblems.h"

namespace Korvel {

class StrictJson {
 public:
  // `file` is the name used in problem lines. Null when the text is not JSON or has duplicates.
  static std::optional<nlohmann::json> Parse(const std::string& text, const std::string& file,
                                             ContentProblems& problems);
  // Reads and parses; a missing or unreadable file is a problem too.
  static std::optional<nlohmann::json> Read(const std::filesystem::path& path, const std::string& file,
                                            ContentProblems& problems);
};

}  // namespace Korvel
