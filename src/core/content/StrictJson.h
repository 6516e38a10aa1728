#pragma once
// Reads a catalog file as JSON, refusing what the plain parser would let through: a key given
// twice in one object (the parser would silently keep the last one), nesting deeper than the
// catalogs ever need, and files far larger than content.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/content/ContentLimits.h"
#include "core/content/ContentProblems.h"

namespace Korvel {

class StrictJson {
 public:
  static constexpr int kMaxDepth = limits::kMaxDepth;
  static constexpr size_t kMaxFileBytes = limits::kMaxFileBytes;

  // `file` is the name used in problem lines. Null when the text is not JSON, nests deeper than
  // kMaxDepth or has duplicate keys. Linear in the text's length.
  static std::optional<nlohmann::json> Parse(const std::string& text, const std::string& file,
                                             ContentProblems& problems);
  // The file's text. A missing or unreadable file, a folder in its place and a file larger than
  // kMaxFileBytes (refused after reading at most that much) are problems.
  static std::optional<std::string> ReadText(const std::filesystem::path& path, const std::string& file,
                                             ContentProblems& problems);
  // ReadText, then Parse.
  static std::optional<nlohmann::json> Read(const std::filesystem::path& path, const std::string& file,
                                            ContentProblems& problems);

  // A value as problem lines show it: its JSON text, cut short after 60 characters, so a line
  // stays one readable line whatever the file holds.
  static std::string Shown(const nlohmann::json& value);
  // The same for a key or any other text.
  static std::string Shortened(const std::string& text);
};

}  // namespace Korvel
