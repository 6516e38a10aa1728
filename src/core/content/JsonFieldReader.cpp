#include "core/content/JsonFieldReader.h"

#include <climits>
#include <cstdio>

namespace Korvel {

namespace {
std::string TypeName(const nlohmann::json& v) { return v.type_name(); }
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(v));
  return text;
}
}  // namespace

JsonFieldReader::JsonFieldReader(const nlohmann::json& value, std::string file, std::string path,
                                 ContentProblems& problems)
    : file_(std::move(file)), path_(std::move(path)), problems_(problems) {
  if (value.is_object())
    object_ = &value;
  else
    problems_.Add(file_, path_, std::string("must be an object, not ") + TypeName(value));
}

std::string JsonFieldReader::PathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

const nlohmann::json* JsonFieldReader::Field(const std::string& key, Need need) {
  asked_.insert(key);
  if (!object_) return nullptr;
  auto it = object_->find(key);
  if (it == object_->end()) {
    if (need == Need::Required) Problem(key, "missing required key");
    return nullptr;
  }
  return &*it;
}

bool JsonFieldReader::Int(const std::string& key, int& out, Need need, std::optional<int> min, std::optional<int> max) {
  const nlohmann::json* v = Field(key, need);
  if (!v) return false;
  if (!v->is_number_integer()) {
    Problem(key, "must be a whole number, not " + v->dump());
    return false;
  }
  long long n = v->get<long long>();
  if (v->is_number_unsigned() && v->get<unsigned long long>() > (unsigned long long)LLONG_MAX) n = LLONG_MAX;
  if (n < INT_MIN || n > INT_MAX) {
    Problem(key, "is too large: " + v->dump());
    return false;
  }
  if (min && n < *min) {
    Problem(key, *min == 0 ? "must not be negative, got " + v->dump()
                           : "must be at least " + std::to_string(*min) + ", got " + v->dump());
    return false;
  }
  if (max && n > *max) {
    Problem(key, "must be at most " + std::to_string(*max) + ", got " + v->dump());
    return false;
  }
  out = int(n);
  return true;
}

bool JsonFieldReader::Float(const std::string& key, float& out, Need need, std::optional<float> min,
                            std::optional<float> max) {
  const nlohmann::json* v = Field(key, need);
  if (!v) return false;
  if (!v->is_number()) {
    Problem(key, "must be a number, not " + v->dump());
    return false;
  }
  double d = v->get<double>();
  if (min && d < *min) {
    Problem(key, *min == 0 ? "must not be negative, got " + v->dump()
                           : "must be at least " + Number(*min) + ", got " + v->dump());
    return false;
  }
  if (max && d > *max) {
    Problem(key, "must be at most " + Number(*max) + ", got " + v->dump());
    return false;
  }
  out = float(d);
  return true;
}

bool JsonFieldReader::Bool(const std::string& key, bool& out, Need need) {
  const nlohmann::json* v = Field(key, need);
  if (!v) return false;
  if (!v->is_boolean()) {
    Problem(key, "must be true or false, not " + v->dump());
    return false;
  }
  out = v->get<bool>();
  return true;
}

bool JsonFieldReader::String(const std::string& key, std::string& out, Need need) {
  const nlohmann::json* v = Field(key, need);
  if (!v) return false;
  if (!v->is_string()) {
    Problem(key, "must be a text, not " + v->dump());
    return false;
  }
  out = v->get<std::string>();
  return true;
}

namespace {
bool Numbers(const nlohmann::json& v, size_t count, float* out) {
  if (!v.is_array() || v.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}
}  // namespace

bool JsonFieldReader::Vec3(const std::string& key, engine::Vec3& out, Need need) {
  const nlohmann::json* v = Field(key, need);
  if (!v) return false;
  float n[3];
  if (!Numbers(*v, 3, n)) {
    Problem(key, "must be [x, y, z], not " + v->dump());
    return false;
  }
  out = {n[0], n[1], n[2]};
  return true;
}

bool JsonFieldReader::Color(const std::string& key, engine::Vec4& out, Need need) {
  const nlohmann::json* v = Field(key, need);
  if (!v) return false;
  float n[4];
  bool ok = Numbers(*v, 4, n);
  for (int i = 0; ok && i < 4; ++i) ok = n[i] >= 0 && n[i] <= 1;
  if (!ok) {
    Problem(key, "must be [r, g, b, a] with each between 0 and 1, not " + v->dump());
    return false;
  }
  out = {n[0], n[1], n[2], n[3]};
  return true;
}

bool JsonFieldReader::Curve(const std::string& key, engine::KeyedCurve& out) {
  const nlohmann::json* v = Field(key, Need::Required);
  if (!v) return false;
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

const nlohmann::json* JsonFieldReader::Array(const std::string& key, Need need) {
  const nlohmann::json* v = Field(key, need);
  if (!v) return nullptr;
  if (!v->is_array()) {
    Problem(key, "must be a list, not " + std::string(TypeName(*v)));
    return nullptr;
  }
  return v;
}

void JsonFieldReader::Finish() {
  if (!object_) return;
  for (auto it = object_->begin(); it != object_->end(); ++it)
    if (!asked_.count(it.key())) Problem(it.key(), "unknown key");
}

}  // namespace Korvel
