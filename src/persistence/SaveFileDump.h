#pragma once
// A save file's record (the player's, the shop's or the settings) as JSON, for people and tests:
// "$type", then the fields in record order;
// a date-time as {"iso", "ticks", "kind", "raw"}; with `withCapacity`, a final "$capacity" object
// giving each list's capacity.
#include <cstdint>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameSettings.h"
#include "core/PlayerData.h"
#include "core/ShopUData.h"

namespace Korvel {

class SaveFileDump {
 public:
  static nlohmann::ordered_json ToJson(const PlayerData& data, bool withCapacity);
  static nlohmann::ordered_json ToJson(const ShopUData& data, bool withCapacity);
  // "$type" "Korvel.GameSettings", then the six fields.
  static nlohmann::ordered_json ToJson(const GameSettings& settings);
  // Reads the bytes of a player or shop file, or of the settings file (JSON text, read as the
  // game reads it); false with `error` set when they are none of these.
  // The JSON as text with two-space indentation and floats written as .NET writes a Single for a
  // round trip ("0", "1E-07", "3.40282347E+38"), so a dump reads like the files .NET tools produce.
  static std::string ToText(const nlohmann::ordered_json& json);
  static bool FromBytes(std::span<const uint8_t> bytes, bool withCapacity, nlohmann::ordered_json& out,
                        std::string& error);
};

}  // namespace Korvel
