#pragma once
// The engine's log: three levels, written to stderr and to "korvel.log" in the data folder.
// Tests install a capture to read back the lines that were written.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {

void Write(LogLevel level, std::string_view text);

inline void Info(std::string_view text) { Write(LogLevel::Info, text); }
inline void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
inline void Error(std::string_view text) { Write(LogLevel::Error, text); }

// Several parts joined as by an output stream: log::Info("loaded ", n, " files").
template <class... A>
std::string Join(const A&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}
template <class... A>
void Info(const A&... parts) requires(sizeof...(A) > 1) {
  Write(LogLevel::Info, Join(parts...));
}
template <class... A>
void Warning(const A&... parts) requires(sizeof...(A) > 1) {
  Write(LogLevel::Warning, Join(parts...));
}
template <class... A>
void Error(const A&... parts) requires(sizeof...(A) > 1) {
  Write(LogLevel::Error, Join(parts...));
}

// Opens (appending) the log file; an empty path closes it. Failing to open is reported on stderr only.
void SetFile(const std::string& path);
// Lines below this level are dropped from stderr (the file and captures keep everything).
void SetStderrLevel(LogLevel level);
void SetStderrEnabled(bool enabled);

// Keeps every line written while it lives; captures nest.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  size_t Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Write(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
  Capture* outer_ = nullptr;
};

const char* LevelName(LogLevel level);

}  // namespace log
}  // namespace engine
