#pragma once
// A save file's record (the player's, the shop's or the settings) as JSON, for people and tests:
// "$type", then the fields in record order;
// a date-time as {"iso", "ticks", "kind", "raw"}; with `withCapacity`, a final "$capacity" object
// giving each list's capacity.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "core/GameSettings.h"
#include "core/PlayerData.h"
#include "core/ShopUData.h"

namespace Korvel {

class SaveFileDump {
 public:
  // A name that is not valid UTF-8 is shown with U+FFFD for its broken bytes, and a note about
  // it goes to `notes` (when given): JSON text is UTF-8, while the record keeps the bytes.
  static nlohmann::ordered_json ToJson(const PlayerData& data, bool withCapacity,
                                       std::vector<std::string>* notes = nullptr);
  static nlohmann::ordered_json ToJson(const ShopUData& data, bool withCapacity);
  // "$type" "Korvel.GameSettings", then the six fields.
  static nlohmann::ordered_json ToJson(const GameSettings& settings);
  // The JSON as text with two-space indentation and floats written as .NET writes a Single for a
  // round trip ("0", "1E-07", "3.40282347E+38"), so a dump reads like the files .NET tools produce.
  static std::string ToText(const nlohmann::ordered_json& json);
  // Reads the bytes of a player or shop file, or of the settings file (JSON text, read as the
  // game reads it); false with `error` set when they are none of these.
  static bool FromBytes(std::span<const uint8_t> bytes, bool withCapacity, nlohmann::ordered_json& out,
                        std::string& error, std::vector<std::string>* notes = nullptr);
  // What `korvel save dump` prints for a file's bytes: the text for stdout and notes for stderr.
  static bool Dump(std::span<const uint8_t> bytes, bool withCapacity, std::string& text,
                   std::vector<std::string>& notes, std::string& error);
};

}  // namespace Korvel
