#pragma once
// ShopUData <-> "Shop.data", written straight or as a graph and read straight back or from a
// graph, with the same member rules as PlayerDataGraph.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/ShopUData.h"
#include "engine/serial/NrbfGraph.h"

namespace Korvel {

class ShopUDataGraph {
 public:
  static constexpr const char* kClassName = "Korvel.ShopUData";

  // The whole stream into `out` (emptied first; its capacity is reused).
  static void Write(const ShopUData& data, std::vector<uint8_t>& out);
  // True with `out` set when `bytes` are exactly what Write gives for some record (see PlayerDataGraph).
  static bool ReadDirect(std::span<const uint8_t> bytes, ShopUData& out);
  static engine::serial::Graph ToGraph(const ShopUData& data);
  static bool FromGraph(const engine::serial::Graph& graph, ShopUData& out, std::string& error);
};

}  // namespace Korvel
