#include "persistence/GameSettingsJson.h"

#include <cfloat>
#include <cmath>
#include <type_traits>

#include "engine/serial/JsonFloat.h"

namespace Korvel {
namespace {
// A key that is present must hold the field's JSON type.
template <class V>
bool Read(const nlohmann::json& json, const char* key, V& out, std::string& error) {
  auto it = json.find(key);
  if (it == json.end()) return true;
  bool fits = std::is_same_v<V, bool> ? it->is_boolean() : it->is_number();
  if (!fits) {
    error = std::string("\"") + key + (std::is_same_v<V, bool> ? "\" is not true or false" : "\" is not a number");
    return false;
  }
  if constexpr (std::is_same_v<V, float>) {
    // A number a float cannot hold (1e300) is refused rather than converted: the conversion
    // would be undefined, and no settings screen writes such a volume.
    const double d = it->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX)) {
      error = std::string("\"") + key + "\" is out of range";
      return false;
    }
    out = float(d);
  } else {
    out = it->get<V>();
  }
  return true;
}
}  // namespace

nlohmann::ordered_json GameSettingsJson::ToJson(const GameSettings& s) {
  using engine::serial::FloatForJson;
  nlohmann::ordered_json j;
  j["initialized"] = s.initialized;
  j["musicVolume"] = FloatForJson(s.musicVolume);
  j["soundVolume"] = FloatForJson(s.soundVolume);
  j["musicOn"] = s.musicOn;
  j["soundOn"] = s.soundOn;
  j["vibrationOn"] = s.vibrationOn;
  j["reducedMotion"] = s.reducedMotion;
  return j;
}

bool GameSettingsJson::FromJson(const nlohmann::json& json, GameSettings& out, std::string& error) {
  if (!json.is_object()) {
    error = "the text is not a JSON object";
    return false;
  }
  GameSettings s;
  if (!Read(json, "initialized", s.initialized, error) || !Read(json, "musicVolume", s.musicVolume, error) ||
      !Read(json, "soundVolume", s.soundVolume, error) || !Read(json, "musicOn", s.musicOn, error) ||
      !Read(json, "soundOn", s.soundOn, error) || !Read(json, "vibrationOn", s.vibrationOn, error) ||
      !Read(json, "reducedMotion", s.reducedMotion, error))
    return false;
  out = s;
  return true;
}

}  // namespace Korvel
