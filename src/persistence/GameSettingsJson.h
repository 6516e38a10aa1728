#pragma once
// GameSettings <-> its JSON object: the six fields as keys in field order. Missing keys keep the
// constructor's values (false / 0); a key of the wrong JSON type is an error.
#include <nlohmann/json.hpp>
#include <string>

#include "core/GameSettings.h"

namespace Korvel {

class GameSettingsJson {
 public:
  static nlohmann::ordered_json ToJson(const GameSettings& settings);
  static bool FromJson(const nlohmann::json& json, GameSettings& out, std::string& error);
};

}  // namespace Korvel
