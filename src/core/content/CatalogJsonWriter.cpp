/*
 * Turns an ordered JSON document into text by measuring before breaking: a value is first rendered
 * on one line, and a list or object is split only when that form would run past the width.
 * Splitting recurses into the members, so an outer list can be broken while its short inner ones
 * stay whole.
 */
#include "core/content/CatalogJsonWriter.h"

namespace Korvel {

namespace {
constexpr size_t kWidth = 120;

// One-line form with a space after each separator: [1, 2], {"a": 1, "b": [0, 1]}.
std::string Inline(const nlohmann::ordered_json& v) {
  if (v.is_array()) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + Inline(v[i]);
    return s + "]";
  }
  if (v.is_object()) {
    std::string s = "{";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it, first = false)
      s += (first ? "" : ", ") + nlohmann::ordered_json(it.key()).dump() + ": " + Inline(it.value());
    return s + "}";
  }
  return v.dump();
}

void Put(const nlohmann::ordered_json& v, size_t indent, size_t column, std::string& out) {
  std::string one = Inline(v);
  if (!v.is_structured() || v.empty() || column + one.size() <= kWidth) {
    out += one;
    return;
  }
  const std::string pad(indent + 2, ' ');
  out += v.is_array() ? "[\n" : "{\n";
  size_t i = 0;
  for (auto it = v.begin(); it != v.end(); ++it, ++i) {
    out += pad;
    // The key takes up room too: at indent 0, the value of "a" starts at column 7, after 2 of
    // padding and 5 of key.
    size_t col = pad.size();
    if (v.is_object()) {
      std::string key = nlohmann::ordered_json(it.key()).dump() + ": ";
      out += key;
      col += key.size();
    }
    Put(it.value(), indent + 2, col, out);
    out += i + 1 < v.size() ? ",\n" : "\n";
  }
  out += std::string(indent, ' ') + (v.is_array() ? "]" : "}");
}
}  // namespace

std::string CatalogJsonWriter::Write(const nlohmann::ordered_json& doc) {
  std::string out;
  Put(doc, 0, 0, out);
  return out + "\n";
}

}  // namespace Korvel
