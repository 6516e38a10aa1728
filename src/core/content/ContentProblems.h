#pragma once
// The problems found in the authored content, one line each: "FILE: PATH: what is wrong".
#include <string>
#include <vector>

namespace Korvel {

class ContentProblems {
 public:
  // path is the JSON path inside the file ("waveDatas[2].obstacles[0].number"); may be empty.
  void Add(const std::string& file, const std::string& path, const std::string& what);
  bool empty() const { return lines_.empty(); }
  size_t size() const { return lines_.size(); }
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(const std::string& fragment) const;
  // Every line as an error in the log.
  void Log() const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace Korvel
