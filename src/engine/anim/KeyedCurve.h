#pragma once
// A keyed float curve: ordered keys of (time, value, in tangent, out tangent), evaluated with
// cubic Hermite interpolation between neighbouring keys and held flat before the first and
// after the last key. An empty curve evaluates to 0.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class KeyedCurve {
 public:
  KeyedCurve() = default;
  explicit KeyedCurve(std::vector<Keyframe> keys);
  // A straight line from (t0, v0) to (t1, v1), tangents along it.
  static KeyedCurve Linear(float t0, float v0, float t1, float v1);
  static KeyedCurve Constant(float t0, float t1, float value);

  float Evaluate(float time) const;
  void AddKey(const Keyframe& key);  // kept in time order
  const std::vector<Keyframe>& keys() const { return keys_; }
  size_t length() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  float FirstKeyTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float LastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  // Catalog form: a list of [time, value] pairs (tangents from the neighbouring keys; the end keys
  // take the slope of their one segment) or of
  // {"time", "value", "inTangent", "outTangent"} objects. On a malformed value returns false
  // and says why in `error` (the caller adds the file and path).
  static bool FromJson(const nlohmann::json& j, KeyedCurve& out, std::string& error);
  nlohmann::json ToJson() const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
