#pragma once
// Checked, by-name access to a class object's members, for mapping a graph onto typed records.
// A missing member leaves the target untouched (the record's default stands); a member of another
// type is an error, reported once in `error` as "Class.member: expected X, found Y".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serial/NrbfGraph.h"

namespace engine::serial {

class ObjectView {
 public:
  ObjectView(const Graph& graph, const Object& object, std::string& error)
      : graph_(graph), object_(object), layout_(graph.LayoutOf(object)), error_(error) {}

  const std::string& ClassName() const { return layout_.name; }
  // Null when the member is absent.
  const Value* Member(std::string_view name) const;

  bool Get(std::string_view name, bool& out) const;
  bool Get(std::string_view name, int32_t& out) const;
  bool Get(std::string_view name, float& out) const;
  // DateTime: the raw 64 bits (ticks | kind << 62).
  bool GetDateTime(std::string_view name, uint64_t& out) const;
  // A string member; null stays null.
  bool Get(std::string_view name, std::optional<std::string>& out) const;

  // Records an error about a member and returns false.
  bool Fail(std::string_view member, const std::string& what) const;

 private:
  bool Primitive(std::string_view name, PrimitiveType type, const Value*& found) const;

  const Graph& graph_;
  const Object& object_;
  const ClassLayout& layout_;
  std::string& error_;
  mutable size_t next_ = 0;  // where the next member is looked for first
};

// A class object that a reference points to, or null with an error naming `where` and `expected`.
const Object* ResolveClass(const Graph& graph, const Value& v, std::string_view where, std::string& error);

// The graph's root if it is an object of that class, or null with an error saying what it is.
const Object* RootOfClass(const Graph& graph, std::string_view className, std::string& error);

}  // namespace engine::serial
