#include "core/content/StrictJson.h"

#include <fstream>
#include <set>
#include <string_view>
#include <vector>

namespace Korvel {

namespace {
// One open object or array, followed through the document to know the path of each key.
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
    // The parser quotes the whole token it was reading ("last read: '...'"), which an
    // unterminated string makes as long as the file: only its end, where it went wrong, is kept.
    constexpr std::string_view kLastRead = "last read: '";
    constexpr size_t kShown = 60;
    const size_t start = message.find(kLastRead);
    const size_t end = message.rfind('\'');
    if (start != std::string::npos && end != std::string::npos && end > start + kLastRead.size() + kShown) {
      size_t from = end - kShown;
      while (from < end && (static_cast<unsigned char>(message[from]) & 0xC0) == 0x80) ++from;  // whole characters
      message = message.substr(0, start + kLastRead.size()) + "..." + message.substr(from);
    }
    return false;
  }
};

// The path of the value that begins now: it sits in the innermost open container. Only that one
// is read, so following the document costs the same at every depth.
std::string ChildPath(const std::vector<Container>& stack) {
  if (stack.empty()) return "";
  const Container& c = stack.back();
  if (c.isArray) return c.path + "[" + std::to_string(c.count) + "]";
  const std::string key = StrictJson::Shortened(c.key);
  return c.path.empty() ? key : c.path + "." + key;
}

void ChildDone(std::vector<Container>& stack) {
  if (!stack.empty() && stack.back().isArray) ++stack.back().count;
}

struct Place {
  size_t line = 1, column = 0;
};

// Where the text first opens more than `limit` arrays and objects, found before parsing (the
// parser and everything that walks a document recurse once a level). Brackets inside texts do
// not count. Up to the first syntax error this sees the nesting the parser would see.
std::optional<Place> TooDeepAt(const std::string& text, int limit) {
  int depth = 0;
  bool inText = false, escaped = false;
  Place at;
  for (char c : text) {
    ++at.column;
    if (c == '\n') {
      ++at.line;
      at.column = 0;
    }
    if (inText) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inText = false;
      continue;
    }
    switch (c) {
      case '"': inText = true; break;
      case '[':
      case '{':
        if (++depth > limit) return at;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return std::nullopt;
}
}  // namespace

std::string StrictJson::Shortened(const std::string& text) {
  constexpr size_t kShown = 60;
  if (text.size() <= kShown) return text;
  size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return text.substr(0, cut) + "...";
}

std::string StrictJson::Shown(const nlohmann::json& value) {
  return Shortened(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::optional<nlohmann::json> StrictJson::Parse(const std::string& text, const std::string& file,
                                                ContentProblems& problems) {
  if (auto at = TooDeepAt(text, kMaxDepth)) {
    problems.Add(file, "",
                 "nested more than " + std::to_string(kMaxDepth) + " levels deep (line " + std::to_string(at->line) +
                     ", column " + std::to_string(at->column) + ")");
    return std::nullopt;
  }
  using Event = nlohmann::json::parse_event_t;
  std::vector<Container> stack;
  stack.reserve(kMaxDepth + 1);
  bool duplicates = false;
  auto follow = [&](int, Event event, nlohmann::json& parsed) {
    switch (event) {
      case Event::object_start:
      case Event::array_start: {
        Container c;
        c.isArray = event == Event::array_start;
        c.path = ChildPath(stack);
        stack.push_back(std::move(c));
        break;
      }
      case Event::key: {
        Container& c = stack.back();
        c.key = parsed.get<std::string>();
        if (!c.keys.insert(c.key).second) {
          problems.Add(file, ChildPath(stack), "duplicate key \"" + Shortened(c.key) + "\"");
          duplicates = true;
        }
        break;
      }
      case Event::object_end:
      case Event::array_end:
        stack.pop_back();
        ChildDone(stack);
        break;
      case Event::value: ChildDone(stack); break;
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

std::optional<std::string> StrictJson::ReadText(const std::filesystem::path& path, const std::string& file,
                                                ContentProblems& problems) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    problems.Add(file, "", "is a folder, not a file");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems.Add(file, "", "cannot read the file " + path.string());
    return std::nullopt;
  }
  // In pieces, stopping one piece past the limit: an oversized file (or an endless device in its
  // place) is refused without being held in memory.
  std::string text;
  char piece[64 * 1024];
  while (text.size() <= kMaxFileBytes && in.read(piece, sizeof piece).gcount() > 0)
    text.append(piece, size_t(in.gcount()));
  if (in.bad()) {
    problems.Add(file, "", "cannot read the file " + path.string());
    return std::nullopt;
  }
  if (text.size() > kMaxFileBytes) {
    problems.Add(file, "", "is larger than " + std::to_string(kMaxFileBytes) + " bytes, far more than content holds");
    return std::nullopt;
  }
  return text;
}

std::optional<nlohmann::json> StrictJson::Read(const std::filesystem::path& path, const std::string& file,
                                               ContentProblems& problems) {
  std::optional<std::string> text = ReadText(path, file, problems);
  if (!text) return std::nullopt;
  return Parse(*text, file, problems);
}

}  // namespace Korvel
