#pragma once
// Builds a Graph from code: libraries, class layouts (one per class name, shared by all its
// objects), class objects, strings and arrays. Ids are handed out in order; the writer renumbers
// them anyway.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/serial/NrbfGraph.h"

namespace engine::serial {

class GraphBuilder {
 public:
  explicit GraphBuilder(Graph& graph) : graph_(graph) {}

  int32_t Library(const std::string& name);
  // The layout of a class with typed members; made once per class name.
  int Layout(const std::string& className, int32_t libraryId, bool isSystem,
             const std::vector<std::pair<std::string, TypeInfo>>& members);
  // The same for a layout given whole (with typed members); a class's own library is `libraryId`.
  int Layout(const ClassLayout& layout, int32_t libraryId);
  int32_t AddClass(int layout, std::vector<Value> values);
  int32_t AddString(std::string text);
  // A single-dimension BinaryArray of `length` object slots: the given values, then nulls.
  int32_t AddArray(TypeInfo element, std::vector<Value> values, int32_t length);
  void SetRoot(int32_t id) { graph_.rootId = id; }

 private:
  int32_t NextId() { return ++counter_; }

  Graph& graph_;
  int32_t counter_ = 0;
  std::unordered_map<std::string, int> layouts_;
};

}  // namespace engine::serial
