#include "core/content/ContentProblems.h"

#include <cstdio>

#include "engine/log/Log.h"

namespace Korvel {

namespace {
// Keys and texts of the files end up in the lines: their control characters are written as
// escapes, so a line is always one line (a key holding "\n" cannot start a line of its own).
std::string OneLine(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7F) {
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(u));
      out += escape;
    }
  }
  return out;
}
}  // namespace

void ContentProblems::Add(const std::string& file, const std::string& path, const std::string& what) {
  lines_.push_back(OneLine(file + ": " + (path.empty() ? "" : path + ": ") + what));
}

bool ContentProblems::Contains(const std::string& fragment) const {
  for (const auto& line : lines_)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

void ContentProblems::Log() const {
  for (const auto& line : lines_) engine::log::Error("content: ", line);
}

}  // namespace Korvel
