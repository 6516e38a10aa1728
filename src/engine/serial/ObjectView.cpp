/*
 * Reads typed values out of one class object of a graph by member name. Each getter looks the
 * value up through Member, checks its kind or primitive type and writes the target only on a
 * match. Mismatches go through Fail into an error string owned by the caller, which keeps the
 * first message, so reads can be chained and the string examined afterwards. The two free
 * functions supply the objects to read: one follows a reference, the other checks the graph's
 * root.
 */
#include "engine/serial/ObjectView.h"

namespace engine::serial {

const Value* ObjectView::Member(std::string_view name) const {
  // Records are mostly read member after member in their stored order: the one after the last
  // found is tried before the search.
  const std::vector<std::string>& names = layout_.memberNames;
  // The size check must come first: once the last member was found, next_ equals the count and
  // names[next_] would run past the end.
  int i = next_ < names.size() && names[next_] == name ? int(next_) : layout_.MemberIndex(name);
  if (i < 0) return nullptr;
  next_ = size_t(i) + 1;
  // The values stand in the order of memberNames, so one index serves both.
  return &object_.values[size_t(i)];
}

bool ObjectView::Fail(std::string_view member, const std::string& what) const {
  if (error_.empty()) error_ = Printable(ClassName()) + "." + std::string(member) + ": " + what;
  return false;
}

bool ObjectView::Primitive(std::string_view name, PrimitiveType type, const Value*& found) const {
  found = Member(name);
  // Absence counts as success with found null, which is why callers test the pointer before
  // writing.
  if (!found) return true;
  if (!found->Is(type))
    return Fail(name, std::string("expected ") + PrimitiveTypeName(type) + ", found " + DescribeValue(*found));
  return true;
}

bool ObjectView::Get(std::string_view name, bool& out) const {
  const Value* v;
  if (!Primitive(name, PrimitiveType::Boolean, v)) return false;
  if (v) out = v->AsBool();
  return true;
}

bool ObjectView::Get(std::string_view name, int32_t& out) const {
  const Value* v;
  if (!Primitive(name, PrimitiveType::Int32, v)) return false;
  if (v) out = v->AsInt32();
  return true;
}

bool ObjectView::Get(std::string_view name, float& out) const {
  const Value* v;
  if (!Primitive(name, PrimitiveType::Single, v)) return false;
  if (v) out = v->AsSingle();
  return true;
}

bool ObjectView::GetDateTime(std::string_view name, uint64_t& out) const {
  const Value* v;
  if (!Primitive(name, PrimitiveType::DateTime, v)) return false;
  if (v) out = v->bits;
  return true;
}

bool ObjectView::Get(std::string_view name, std::optional<std::string>& out) const {
  const Value* v = Member(name);
  if (!v) return true;
  // A stored null clears the target, unlike an absent member, which leaves it alone.
  if (v->kind == Value::Kind::Null) {
    out.reset();
    return true;
  }
  const Object* o = v->kind == Value::Kind::Reference ? graph_.Find(v->id) : nullptr;
  if (!o || o->kind != Object::Kind::String)
    return Fail(name, "expected String, found " + (o ? graph_.Describe(*o) : DescribeValue(*v)));
  out = o->data;
  return true;
}

const Object* ResolveClass(const Graph& graph, const Value& v, std::string_view where, std::string& error) {
  const Object* o = v.kind == Value::Kind::Reference ? graph.Find(v.id) : nullptr;
  if (!o || o->kind != Object::Kind::Class) {
    if (error.empty())
      error = std::string(where) + ": expected an object, found " + (o ? graph.Describe(*o) : DescribeValue(v));
    return nullptr;
  }
  return o;
}

const Object* RootOfClass(const Graph& graph, std::string_view className, std::string& error) {
  const Object* root = graph.Root();
  if (root && root->kind == Object::Kind::Class && graph.LayoutOf(*root).name == className) return root;
  // Unlike ResolveClass, this replaces a message already in error.
  error = "the stream's root is " + (root ? graph.Describe(*root) : std::string("empty")) + ", not " +
          std::string(className);
  return nullptr;
}

}  // namespace engine::serial
