#pragma once
// Reads the fields of one JSON object of a catalog file, checking each one's presence, type and
// range, and reporting every problem with the file and the field's JSON path. Keys it was never
// asked about are reported as unknown by Finish(), which catches misspelt field names.
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "core/EnumText.h"
#include "core/content/ContentLimits.h"
#include "core/content/ContentProblems.h"
#include "core/content/StrictJson.h"
#include "engine/anim/KeyedCurve.h"
#include "engine/math/Math.h"

namespace Korvel {

class JsonFieldReader {
 public:
  enum class Need { Required, Optional };

  // Reports a problem when `value` is not an object (the reader then reads nothing).
  JsonFieldReader(const nlohmann::json& value, std::string file, std::string path, ContentProblems& problems);

  bool isObject() const { return object_ != nullptr; }
  // "parent.key" (or "key" at the top).
  std::string PathOf(const std::string& key) const;
  std::string PathOf(const std::string& key, size_t index) const {
    return PathOf(key) + "[" + std::to_string(index) + "]";
  }
  const std::string& file() const { return file_; }
  ContentProblems& problems() const { return problems_; }

  // Each returns true when the field was read; a missing optional field keeps `out` and gives false.
  // Every number must lie within its range (limits in ContentLimits.h).
  bool Int(const std::string& key, int& out, IntRange range, Need need = Need::Required);
  bool Float(const std::string& key, float& out, FloatRange range, Need need = Need::Required);
  bool Bool(const std::string& key, bool& out, Need need = Need::Required);
  bool String(const std::string& key, std::string& out, Need need = Need::Required);
  bool Vec3(const std::string& key, engine::Vec3& out, FloatRange each, Need need = Need::Required);
  bool Color(const std::string& key, engine::Vec4& out, Need need = Need::Required);
  // A curve with at least one key; each key's time, value and authored tangents within range.
  bool Curve(const std::string& key, engine::KeyedCurve& out, FloatRange time, FloatRange value, FloatRange tangent);
  // The array under key, or null (with a problem when required or of the wrong type).
  const nlohmann::json* Array(const std::string& key, Need need = Need::Required);
  // The object under key (read it with a reader of its own), or null, likewise.
  const nlohmann::json* Object(const std::string& key, Need need = Need::Required);

  // Calls read(element reader, index) for each element of the array under key, then checks the
  // element for unknown keys. False when there is no such array.
  template <class F>
  bool ForEachObject(const std::string& key, F read) {
    const nlohmann::json* list = Array(key);
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
      JsonFieldReader element((*list)[i], file_, PathOf(key, i), problems_);
      if (!element.isObject()) continue;
      read(element, i);
      element.Finish();
    }
    return true;
  }

  // An enumerator given by name ("Ast_S1") or by number (0).
  template <class E>
  bool Enum(const std::string& key, E& out, Need need = Need::Required) {
    const nlohmann::json* v = Field(key, need);
    if (!v) return false;
    std::optional<E> e = EnumValue<E>(*v, PathOf(key), problems_, file_, enumKind_);
    if (e) out = *e;
    return e.has_value();
  }
  // Same, for an element of an array or any lone value.
  template <class E>
  static std::optional<E> EnumValue(const nlohmann::json& v, const std::string& path, ContentProblems& problems,
                                    const std::string& file, const char* kind = nullptr);

  // Names the enumeration in messages ("unknown obstacle name"); set before calling Enum.
  void SetEnumKind(const char* kind) { enumKind_ = kind; }

  // Reports the keys no one asked for.
  void Finish();

 private:
  const nlohmann::json* Field(const std::string& key, Need need);
  void Problem(const std::string& key, const std::string& what) { problems_.Add(file_, PathOf(key), what); }

  const nlohmann::json* object_ = nullptr;
  std::string file_;
  std::string path_;
  ContentProblems& problems_;
  std::set<std::string> asked_;
  const char* enumKind_ = nullptr;
};

template <class E>
std::optional<E> JsonFieldReader::EnumValue(const nlohmann::json& v, const std::string& path, ContentProblems& problems,
                                            const std::string& file, const char* kind) {
  const std::string what = kind ? kind : "value";
  if (v.is_string()) {
    if (auto e = EnumFromName<E>(v.get<std::string>())) return e;
    problems.Add(file, path, "unknown " + what + " " + StrictJson::Shown(v));
    return std::nullopt;
  }
  if (v.is_number_integer()) {
    if (auto e = EnumFromNumber<E>(v.get<long long>())) return e;
    problems.Add(file, path, "unknown " + what + " number " + StrictJson::Shown(v));
    return std::nullopt;
  }
  problems.Add(file, path, "must be a name or a number, not " + StrictJson::Shown(v));
  return std::nullopt;
}

}  // namespace Korvel
