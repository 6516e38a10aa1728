#pragma once
// Reads one MS-NRBF stream into a Graph. Accepts the records in any valid order, inline or by
// reference, with any object ids; rejects anything else with a text that names what was wrong and
// where. Never trusts a count: every allocation is bounded by the bytes that are left.
#include <cstdint>
#include <span>
#include <string>

#include "engine/serial/NrbfGraph.h"

namespace engine::serial {

class NrbfReader {
 public:
  // Records nested inline deeper than this are refused (a well-formed stream nests a few levels).
  static constexpr int kMaxDepth = 64;

  // True with the graph filled, or false with `error` set (the graph then holds only part of the stream).
  static bool Read(std::span<const uint8_t> bytes, Graph& graph, std::string& error);
};

}  // namespace engine::serial
