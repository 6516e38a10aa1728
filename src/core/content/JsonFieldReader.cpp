/*
 * Reads typed fields out of one JSON object and turns a mismatch into a problem line instead of an
 * exception. The typed methods look their key up through Field, check the value's type and range,
 * and write the out argument only on success, so a default set by the caller survives an absent or
 * refused value. Field also remembers which keys were asked for, and Finish reports the others, so
 * it belongs after the last read. The reader keeps a pointer to the JSON value, which must outlive
 * it.
 */
#include "core/content/JsonFieldReader.h"

#include <cfloat>
#include <climits>
#include <cstdio>
#include <type_traits>

namespace Korvel {

namespace {
std::string TypeName(const nlohmann::json& v) { return v.type_name(); }
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}
std::string Shown(const nlohmann::json& v) { return StrictJson::Shown(v); }

// Compared in single precision, as the value is kept: an authored 0.1 is then exactly the range's
// 0.1f. A number beyond any float is outside every range.
bool InRange(const nlohmann::json& v, FloatRange range) {
  const double d = v.get<double>();
  // Written as a negated test so that NaN is refused as well. It comes before the cast because
  // converting a double outside float's range is undefined.
  if (!(d >= -double(FLT_MAX) && d <= double(FLT_MAX))) return false;
  const float f = float(d);
  return f >= range.min && f <= range.max;
}

// "must not be negative", "must be at least 2" or "must be at most 100", with what was given.
template <class Range>
std::string OutOfRange(double given, Range range, const nlohmann::json& v) {
  auto text = [](auto bound) { return std::is_integral_v<decltype(bound)> ? std::to_string(bound) : Number(bound); };
  // The caller has already found the value out of range, so one that is not below the minimum must
  // be above the maximum. For the range 1 to 64, 0 gives "must be at least 1" and 100 gives "must
  // be at most 64".
  if (given < range.min)
    return (range.min == 0 ? "must not be negative" : "must be at least " + text(range.min)) + ", got " + Shown(v);
  return "must be at most " + text(range.max) + ", got " + Shown(v);
}
}  // namespace

JsonFieldReader::JsonFieldReader(const nlohmann::json& value, std::string file, std::string path,
                                 ContentProblems& problems)
    : file_(std::move(file)), path_(std::move(path)), problems_(problems) {
  // object_ is set only for an object. Otherwise Field finds nothing and stays quiet, so a wrong
  // value gives one line and not one for each key.
  if (value.is_object())
    object_ = &value;
  else
    problems_.Add(file_, path_, std::string("must be an object, not ") + TypeName(value));
}

std::string JsonFieldReader::PathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

const nlohmann::json* JsonFieldReader::Field(const std::string& key, Need need) {
  // The key is noted before the lookup and whatever its value, so a refused value is not reported
  // again as an unknown key.
  asked_.insert(key);
  if (!object_) return nullptr;
  auto it = object_->find(key);
  if (it == object_->end()) {
    if (need == Need::Required) Problem(key, "missing required key");
    return nullptr;
  }
  return &*it;
}

bool JsonFieldReader::Int(const std::string& key, int& out, IntRange range, Need need) {
  const nlohmann::json* v = Field(key, need);
  if (!v) return false;
  if (!v->is_number_integer()) {
    Problem(key, "must be a whole number, not " + Shown(*v));
    return false;
  }
  long long n = v->get<long long>();
  // A number above the signed 64-bit range would wrap when read as long long: 18446744073709551615
  // would become -1 and be called negative. Setting it to the largest value sends it to the "too
  // large" message.
  if (v->is_number_unsigned() && v->get<unsigned long long>() > (unsigned long long)LLONG_MAX) n = LLONG_MAX;
  if (n < INT_MIN || n > INT_MAX) {
    Problem(key, "is too large: " + Shown(*v));
    return false;
  }
  if (n < range.min || n > range.max) {
    Problem(key, OutOfRange(double(n), range, *v));
    return false;
  }
  out = int(n);
  return true;
}

bool JsonFieldReader::Float(const std::string& key, float& out, FloatRange range, Need need) {
  const nlohmann::json* v = Field(key, need);
  if (!v) return false;
  if (!v->is_number()) {
    Problem(key, "must be a number, not " + Shown(*v));
    return false;
  }
  if (!InRange(*v, range)) {
    Problem(key, OutOfRange(v->get<double>(), range, *v));
    return false;
  }
  out = v->get<float>();
  return true;
}

bool JsonFieldReader::Bool(const std::string& key, bool& out, Need need) {
  const nlohmann::json* v = Field(key, need);
  if (!v) return false;
  if (!v->is_boolean()) {
    Problem(key, "must be true or false, not " + Shown(*v));
    return false;
  }
  out = v->get<bool>();
  return true;
}

bool JsonFieldReader::String(const std::string& key, std::string& out, Need need) {
  const nlohmann::json* v = Field(key, need);
  if (!v) return false;
  if (!v->is_string()) {
    Problem(key, "must be a text, not " + Shown(*v));
    return false;
  }
  out = v->get<std::string>();
  return true;
}

namespace {
// On failure out may already hold the first few numbers, so callers pass a scratch array and copy
// it only on success.
bool Numbers(const nlohmann::json& v, size_t count, FloatRange range, float* out) {
  if (!v.is_array() || v.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!v[i].is_number() || !InRange(v[i], range)) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}
}  // namespace

bool JsonFieldReader::Vec3(const std::string& key, engine::Vec3& out, FloatRange each, Need need) {
  const nlohmann::json* v = Field(key, need);
  if (!v) return false;
  float n[3];
  if (!Numbers(*v, 3, each, n)) {
    Problem(key,
            "must be [x, y, z] with each from " + Number(each.min) + " to " + Number(each.max) + ", not " + Shown(*v));
    return false;
  }
  out = {n[0], n[1], n[2]};
  return true;
}

bool JsonFieldReader::Color(const std::string& key, engine::Vec4& out, Need need) {
  const nlohmann::json* v = Field(key, need);
  if (!v) return false;
  float n[4];
  if (!Numbers(*v, 4, {0, 1}, n)) {
    Problem(key, "must be [r, g, b, a] with each between 0 and 1, not " + Shown(*v));
    return false;
  }
  out = {n[0], n[1], n[2], n[3]};
  return true;
}

bool JsonFieldReader::Curve(const std::string& key, engine::KeyedCurve& out, FloatRange time, FloatRange value,
                            FloatRange tangent) {
  const nlohmann::json* v = Field(key, Need::Required);
  if (!v) return false;
  // The keys' numbers first, as written: turned into floats, a huge one would already be
  // infinity. Keys of the wrong form are left to the curve reader below.
  bool ok = true;
  auto check = [&](size_t i, const std::string& name, const nlohmann::json& number, FloatRange range) {
    if (!number.is_number() || InRange(number, range)) return;
    Problem(key, "key " + std::to_string(i) + ": " + name + " must be from " + Number(range.min) + " to " +
                     Number(range.max) + ", got " + Shown(number));
    ok = false;
  };
  // A value that is not a list skips the loop and is left to FromJson, as are keys of other
  // shapes. The loop goes on after a bad number, so all of them are listed before the return.
  for (size_t i = 0; v->is_array() && i < v->size(); ++i) {
    const nlohmann::json& k = (*v)[i];
    if (k.is_array() && k.size() == 2) {
      check(i, "time", k[0], time);
      check(i, "value", k[1], value);
    } else if (k.is_object()) {
      for (auto it = k.begin(); it != k.end(); ++it) {
        if (it.key() == "time")
          check(i, "time", *it, time);
        else if (it.key() == "value")
          check(i, "value", *it, value);
        else if (it.key() == "inTangent" || it.key() == "outTangent")
          check(i, it.key(), *it, tangent);
        else {
          Problem(key, "key " + std::to_string(i) + ": unknown key \"" + StrictJson::Shortened(it.key()) + "\"");
          ok = false;
        }
      }
    }
  }
  if (!ok) return false;
  std::string error;
  engine::KeyedCurve curve;
  if (!engine::KeyedCurve::FromJson(*v, curve, error)) {
    Problem(key, error);
    return false;
  }
  if (curve.empty()) {
    Problem(key, "curve has no keys");
    return false;
  }
  out = std::move(curve);
  return true;
}

// The pointer leads into the document, so it is good only while the document lives. Null stands
// both for an absent key and for a value of another type.
const nlohmann::json* JsonFieldReader::Array(const std::string& key, Need need) {
  const nlohmann::json* v = Field(key, need);
  if (!v) return nullptr;
  if (!v->is_array()) {
    Problem(key, "must be a list, not " + std::string(TypeName(*v)));
    return nullptr;
  }
  return v;
}

const nlohmann::json* JsonFieldReader::Object(const std::string& key, Need need) {
  const nlohmann::json* v = Field(key, need);
  if (!v) return nullptr;
  if (!v->is_object()) {
    Problem(key, "must be an object, not " + std::string(TypeName(*v)));
    return nullptr;
  }
  return v;
}

void JsonFieldReader::Finish() {
  // A value that was not an object was reported by the constructor and has no keys to check.
  if (!object_) return;
  for (auto it = object_->begin(); it != object_->end(); ++it)
    if (!asked_.count(it.key())) Problem(StrictJson::Shortened(it.key()), "unknown key");
}

}  // namespace Korvel
