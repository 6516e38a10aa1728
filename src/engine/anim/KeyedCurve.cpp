/*
 * Holds keys sorted by time and interpolates between them with cubic Hermite segments shaped by
 * the keys' tangents. The constructor and AddKey keep the order that the binary search in Evaluate
 * depends on. FromJson also works out tangents for keys written as plain pairs.
 */
#include "engine/anim/KeyedCurve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

KeyedCurve::KeyedCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // The stable sort keeps keys of equal time in the order given, which decides the values on
  // either side of a jump.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

KeyedCurve KeyedCurve::Linear(float t0, float v0, float t1, float v1) {
  // With both tangents equal to the segment's slope the cubic becomes a straight line: from (0, 0)
  // to (2, 10) the slope is 5. Equal times would divide by zero, so they get a flat slope.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return KeyedCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

KeyedCurve KeyedCurve::Constant(float t0, float t1, float value) {
  return KeyedCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

void KeyedCurve::AddKey(const Keyframe& key) {
  auto it =
      std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
  // Goes after existing keys of the same time.
  keys_.insert(it, key);
}

float KeyedCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The checks above leave a time strictly between the first and last key, so hi is neither the
  // first key nor the end, and hi - 1 is valid.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *hi;
  const Keyframe& k0 = *(hi - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  // A stepped key (infinite tangent) holds its value until the next key.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  float t = (time - k0.time) / dt;
  float t2 = t * t, t3 = t2 * t;
  // Hermite weights for the two values and two tangents. Tangents are slopes per unit of time,
  // hence the factor dt. With flat tangents from (0, 0) to (2, 10), time 0.5 gives t = 0.25, h01 =
  // 0.15625 and a value of 1.5625.
  float h00 = 2 * t3 - 3 * t2 + 1;
  float h10 = t3 - 2 * t2 + t;
  float h01 = -2 * t3 + 3 * t2;
  float h11 = t3 - t2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// Pairs and objects may be mixed in one list. out is written only on success, and an empty list
// gives a curve that evaluates to 0.
bool KeyedCurve::FromJson(const nlohmann::json& j, KeyedCurve& out, std::string& error) {
  if (!j.is_array()) {
    error = "a curve must be a list of keys";
    return false;
  }
  std::vector<Keyframe> keys;
  bool pairs = false;
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& k = j[i];
    Keyframe key;
    if (k.is_array()) {
      if (k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
        error = "key " + std::to_string(i) + " must be [time, value]";
        return false;
      }
      key.time = k[0].get<float>();
      key.value = k[1].get<float>();
      pairs = true;
    } else if (k.is_object()) {
      if (!k.contains("time") || !k["time"].is_number() || !k.contains("value") || !k["value"].is_number()) {
        error = "key " + std::to_string(i) + " needs numeric \"time\" and \"value\"";
        return false;
      }
      key.time = k["time"].get<float>();
      key.value = k["value"].get<float>();
      for (const char* name : {"inTangent", "outTangent"})
        if (k.contains(name) && !k[name].is_number()) {
          error = "key " + std::to_string(i) + ": \"" + name + "\" must be a number";
          return false;
        }
      key.inTangent = k.value("inTangent", 0.0f);
      key.outTangent = k.value("outTangent", 0.0f);
    } else {
      error = "key " + std::to_string(i) + " must be [time, value] or an object";
      return false;
    }
    // Equal times are allowed and make a jump: between outer keys, the later of the two gives the
    // value at that moment.
    if (!keys.empty() && key.time < keys.back().time) {
      error = "key " + std::to_string(i) + " comes before the key ahead of it";
      return false;
    }
    keys.push_back(key);
  }
  if (pairs) {
    // Smooth tangents from the neighbours, like an editor's auto keys; an end key takes the
    // slope of its one segment.
    for (size_t i = 0; i < keys.size(); ++i) {
      if (i == 0 || i + 1 == keys.size()) {
        float slope = 0;
        if (keys.size() >= 2) {
          const Keyframe& a = i == 0 ? keys[0] : keys[i - 1];
          const Keyframe& b = i == 0 ? keys[1] : keys[i];
          slope = b.time != a.time ? (b.value - a.value) / (b.time - a.time) : 0;
        }
        if (j[i].is_array()) keys[i].inTangent = keys[i].outTangent = slope;
        continue;
      }
      // Keys in object form keep their own tangents, 0 where none was written.
      if (!j[i].is_array()) continue;
      const Keyframe& a = keys[i - 1];
      const Keyframe& b = keys[i + 1];
      // The slope runs from the previous key to the next: for [0, 0], [1, 4], [2, 4] the middle
      // key gets (4 - 0) / (2 - 0) = 2.
      float slope = b.time != a.time ? (b.value - a.value) / (b.time - a.time) : 0;
      keys[i].inTangent = keys[i].outTangent = slope;
    }
  }
  out = KeyedCurve(std::move(keys));
  return true;
}

// Writes the object form, because pairs would drop the tangents and FromJson would derive new
// ones.
nlohmann::json KeyedCurve::ToJson() const {
  nlohmann::json j = nlohmann::json::array();
  for (auto& k : keys_)
    j.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
  return j;
}

}  // namespace engine
