/*
 * Passes each line to the open captures, to stderr if enabled and the level is high enough, and to
 * the log file if one is open. Write holds the mutex throughout, so lines from different threads
 * do not mix. Captures form a stack linked through outer_, with the innermost at its head.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {
// Lines may come from a thread of the engine's own (the sound bank's); one at a time.
struct State {
  std::mutex mutex;
  FILE* file = nullptr;
  LogLevel stderrLevel = LogLevel::Info;
  bool stderrEnabled = true;
  Capture* capture = nullptr;
};
// Built on first use, so logging also works from constructors of other files' static objects.
State& S() {
  static State s;
  return s;
}
}  // namespace

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Write(LogLevel level, std::string_view text) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // Walks outwards, so a line reaches the enclosing captures as well as the innermost.
  for (Capture* c = s.capture; c; c = c->outer_) c->lines_.push_back({level, std::string(text)});
  if (s.stderrEnabled && level >= s.stderrLevel)
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
    // Flushed per line, so that lines already written survive a crash of the process.
    std::fflush(s.file);
  }
}

void SetFile(const std::string& path) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return;
  s.file = std::fopen(path.c_str(), "a");
  // Goes straight to stderr: Write would lock the mutex already held here, and std::mutex is not
  // recursive.
  if (!s.file) std::fprintf(stderr, "[warning] cannot open log file %s\n", path.c_str());
}

void SetStderrLevel(LogLevel level) { S().stderrLevel = level; }
void SetStderrEnabled(bool enabled) { S().stderrEnabled = enabled; }

Capture::Capture() {
  std::lock_guard lock(S().mutex);
  outer_ = S().capture;
  S().capture = this;
}
Capture::~Capture() {
  // Captures are scoped, so the innermost is always the one ending.
  std::lock_guard lock(S().mutex);
  S().capture = outer_;
}

bool Capture::Contains(std::string_view fragment) const {
  for (auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}
bool Capture::Contains(LogLevel level, std::string_view fragment) const {
  for (auto& l : lines_)
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  return false;
}
size_t Capture::Count(LogLevel level) const {
  size_t n = 0;
  for (auto& l : lines_) n += l.level == level;
  return n;
}

}  // namespace engine::log
