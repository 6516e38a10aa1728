#pragma once
// PlayerData <-> the object graph of "GameData.gd". Members are matched by name: missing ones keep
// the constructor's default, unknown ones are ignored, a member of another type is an error.
#include <string>

#include "core/PlayerData.h"
#include "engine/serial/NrbfGraph.h"

namespace Korvel {

class PlayerDataGraph {
 public:
  static constexpr const char* kClassName = "Korvel.PlayerData";

  static engine::serial::Graph ToGraph(const PlayerData& data);
  // False with `error` set if the graph's root is not a readable PlayerData.
  static bool FromGraph(const engine::serial::Graph& graph, PlayerData& out, std::string& error);
};

}  // namespace Korvel
