#pragma once
// The .NET generic list (System.Collections.Generic.List`1) as BinaryFormatter stores it: a system
// class with `_items` (an array of the element class whose length is the capacity, slots past the
// count null), `_size` and `_version` (the list's change counter).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/GraphBuilder.h"
#include "engine/serial/NrbfGraph.h"

namespace engine::serial {

class NrbfList {
 public:
  struct Contents {
    std::vector<const Object*> elements;  // class objects of the element class, in order; null
                                          // for a null entry (a .NET list may hold them)
    int32_t capacity = 0;
    int32_t version = 0;
  };

  // "System.Collections.Generic.List`1[[Element, Library]]".
  static std::string ClassName(const std::string& elementClass, const std::string& libraryName);

  // Adds a list of the given element objects; returns its id.
  static int32_t Add(GraphBuilder& builder, const std::string& elementClass, int32_t libraryId,
                     const std::string& libraryName, const std::vector<int32_t>& elementIds, int32_t capacity,
                     int32_t version);

  // Reads the list a slot refers to; a null slot reads as an empty list. `where` names the slot
  // in error texts. Two entries may be the same object. A list of more than `maxSize` entries is
  // an error.
  static bool Read(const Graph& graph, const Value& slot, std::string_view where, std::string_view elementClass,
                   int32_t maxSize, Contents& out, std::string& error);
};

}  // namespace engine::serial
