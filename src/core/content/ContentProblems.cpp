#include "core/content/ContentProblems.h"

#include "engine/log/Log.h"

namespace Korvel {

void ContentProblems::Add(const std::string& file, const std::string& path, const std::string& what) {
  lines_.push_back(file + ": " + (path.empty() ? "" : path + ": ") + what);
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
