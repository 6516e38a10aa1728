#include "core/content/StrictJson.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace Korvel {

namespace {
// Follows the parser through the document to know the path of each key.
struct Container {
  bool isArray = false;
  std::string path;
  size_t count = 0;  // arrays: elements finished so far
  std::string key;   // objects: the key being read
  std::set<std::string> keys;
};

// Accepts everything and keeps the parser's error message.
struct ErrorCatcher : nlohmann::json_sax<nlohmann::json> {
  std::string message;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    message = ex.what();
    return false;
  }
};

std::string ChildPath(const std::vector<Container>& stack) {
  if (stack.empty()) return "";
  const Container& c = stack.back();
  if (c.isArray) return c.path + "[" + std::to_string(c.count) + "]";
  return c.path.empty() ? c.key : c.path + "." + c.key;
}

void ChildDone(std::vector<Container>& stack) {
  if (!stack.empty() && stack.back().isArray) ++stack.back().count;
}
}  // namespace

std::optional<nlohmann::json> StrictJson::Parse(const std::string& text, const std::string& file,
                                                ContentProblems& problems) {
  using Event = nlohmann::json::parse_event_t;
  std::vector<Container> stack;
  bool duplicates = false;
  auto follow = [&](int, Event event, nlohmann::json& parsed) {
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        stack.emplace_back();
        stack.back().isArray = event == Event::array_start;
        stack.back().path = ChildPath({stack.begin(), stack.end() - 1});
        break;
      case Event::key: {
        Container& c = stack.back();
        c.key = parsed.get<std::string>();
        if (!c.keys.insert(c.key).second) {
          problems.Add(file, ChildPath(stack), "duplicate key \"" + c.key + "\"");
          duplicates = true;
        }
        break;
      }
      case Event::object_end:
      case Event::array_end:
        stack.pop_back();
        ChildDone(stack);
        break;
      case Event::value:
        ChildDone(stack);
        break;
    }
    return true;
  };
  nlohmann::json doc = nlohmann::json::parse(text, follow, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    // Parse again for the parser's own account of where the text goes wrong (without throwing:
    // the web build has no exceptions).
    ErrorCatcher catcher;
    nlohmann::json::sax_parse(text, &catcher);
    const std::string why = "not valid JSON" + (catcher.message.empty() ? "" : ": " + catcher.message);
    problems.Add(file, "", why);
    return std::nullopt;
  }
  if (duplicates) return std::nullopt;
  return doc;
}

std::optional<nlohmann::json> StrictJson::Read(const std::filesystem::path& path, const std::string& file,
                                               ContentProblems& problems) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems.Add(file, "", "cannot read the file " + path.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file, problems);
}

}  // namespace Korvel
