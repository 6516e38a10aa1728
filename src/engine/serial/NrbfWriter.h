#pragma once
// Writes a Graph as one MS-NRBF stream the way .NET's BinaryFormatter does: objects breadth-first
// from the root, ids handed out in order of first encounter (libraries share the counter), strings
// inline where first met, the first object of a layout with its full class record and later ones
// as ClassWithId, null runs in arrays folded into ObjectNull / ObjectNullMultiple256 /
// ObjectNullMultiple. The graph's own ids only say which slots refer to the same object.
#include <cstdint>
#include <vector>

#include "engine/serial/NrbfGraph.h"

namespace engine::serial {

class NrbfWriter {
 public:
  // The graph must be consistent (every reference and library present), as NrbfReader and
  // GraphBuilder produce it.
  static std::vector<uint8_t> Write(const Graph& graph);
};

}  // namespace engine::serial
