#pragma once
// A save file's record as JSON, for people and tests: "$type", then the fields in record order;
// a date-time as {"iso", "ticks", "kind", "raw"}; with `withCapacity`, a final "$capacity" object
// giving each list's capacity.
#include <cstdint>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "core/PlayerData.h"
#include "core/ShopUData.h"

namespace Korvel {

class SaveFileDump {
 public:
  static nlohmann::ordered_json ToJson(const PlayerData& data, bool withCapacity);
  static nlohmann::ordered_json ToJson(const ShopUData& data, bool withCapacity);
  // Reads the bytes of a player or shop file; false with `error` set when they are neither.
  static bool FromBytes(std::span<const uint8_t> bytes, bool withCapacity, nlohmann::ordered_json& out,
                        std::string& error);
};

}  // namespace Korvel
