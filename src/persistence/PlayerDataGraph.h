#pragma once
// PlayerData <-> "GameData.gd". Write turns the record straight into the file's bytes (the save);
// ToGraph gives the same stream as an object graph, for tools and tests that look into it or
// change it. ReadDirect reads the bytes straight back into the record when they are laid out as
// Write lays them out (every file the game or .NET writes); any other stream is read as a graph
// and mapped: members are matched by name, missing ones keep the constructor's default, unknown
// ones are ignored, a member of another type is an error.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/PlayerData.h"
#include "engine/serial/NrbfGraph.h"

namespace Korvel {

class PlayerDataGraph {
 public:
  static constexpr const char* kClassName = "Korvel.PlayerData";

  // The whole stream into `out` (emptied first; its capacity is reused).
  static void Write(const PlayerData& data, std::vector<uint8_t>& out);
  // True with `out` set when `bytes` are exactly what Write gives for some record; false (and
  // `out` untouched) for anything else, which FromGraph then reads or names the fault of.
  static bool ReadDirect(std::span<const uint8_t> bytes, PlayerData& out);
  static engine::serial::Graph ToGraph(const PlayerData& data);
  // False with `error` set if the graph's root is not a readable PlayerData.
  static bool FromGraph(const engine::serial::Graph& graph, PlayerData& out, std::string& error);
};

}  // namespace Korvel
