#pragma once
// ShopUData <-> the object graph of "Shop.data", with the same member rules as PlayerDataGraph.
#include <string>

#include "core/ShopUData.h"
#include "engine/serial/NrbfGraph.h"

namespace Korvel {

class ShopUDataGraph {
 public:
  static constexpr const char* kClassName = "Korvel.ShopUData";

  static engine::serial::Graph ToGraph(const ShopUData& data);
  static bool FromGraph(const engine::serial::Graph& graph, ShopUData& out, std::string& error);
};

}  // namespace Korvel
