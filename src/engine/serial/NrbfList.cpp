/*
 * Converts between a list of element objects and its stored form in a graph: a class object whose
 * _items slot refers to a separate backing array. Add creates the array first, because the class
 * object needs its id. Read follows the same link back, and checks the class name, the array's
 * form and the count before it collects any element. The collected pointers lead into the graph,
 * so they must not be used after it is cleared or destroyed.
 */
#include "engine/serial/NrbfList.h"

#include <algorithm>
#include <cassert>

#include "engine/serial/ObjectView.h"

namespace engine::serial {
namespace {
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

// Keeps an error text that is already set, so the first failure is the one reported. Returns false
// so that callers can return the call itself.
bool Fail(std::string& error, std::string_view where, const std::string& what) {
  if (error.empty()) error = std::string(where) + ": " + what;
  return false;
}

// The class is a List`1 of exactly this element type (whatever its assembly's version).
bool IsListOf(const std::string& name, std::string_view elementClass) {
  if (name.compare(0, kListPrefix.size(), kListPrefix) != 0) return false;
  std::string_view rest = std::string_view(name).substr(kListPrefix.size());
  if (rest.compare(0, elementClass.size(), elementClass) != 0) return false;
  rest = rest.substr(elementClass.size());
  // The character after the element name must end it. For the element "Item", "Item, Lib]]"
  // matches, while "ItemStack, Lib]]" is refused although it starts the same way.
  return !rest.empty() && (rest[0] == ',' || rest[0] == ']');
}
}  // namespace

std::string NrbfList::ClassName(const std::string& elementClass, const std::string& libraryName) {
  return std::string(kListPrefix) + elementClass + ", " + libraryName + "]]";
}

int32_t NrbfList::Add(GraphBuilder& builder, const std::string& elementClass, int32_t libraryId,
                      const std::string& libraryName, const std::vector<int32_t>& elementIds, int32_t capacity,
                      int32_t version) {
  TypeInfo element = TypeInfo::OfClass(elementClass, libraryId);
  int layout = builder.Layout(ClassName(elementClass, libraryName), 0, true,
                              {{"_items", TypeInfo::OfClass(elementClass + "[]", libraryId)},
                               {"_size", TypeInfo::Of(PrimitiveType::Int32)},
                               {"_version", TypeInfo::Of(PrimitiveType::Int32)}});
  std::vector<Value> slots;
  slots.reserve(elementIds.size() + 1);
  for (int32_t id : elementIds) slots.push_back(Value::Ref(id));
  // A capacity below the count is raised to it: three ids with capacity 0 give an array of length
  // 3.
  if (capacity < int32_t(elementIds.size())) capacity = int32_t(elementIds.size());
  int32_t items = builder.AddArray(element, std::move(slots), capacity);
  return builder.AddClass(layout, {Value::Ref(items), Value::Int32(int32_t(elementIds.size())), Value::Int32(version)});
}

// After a failure `out` may be partly filled, so it is meaningful only when this returns true.
bool NrbfList::Read(const Graph& graph, const Value& slot, std::string_view where, std::string_view elementClass,
                    int32_t maxSize, Contents& out, std::string& error) {
  out.elements.clear();  // keeps its storage for the caller's next list
  out.capacity = out.version = 0;
  if (slot.kind == Value::Kind::Null) return true;
  const Object* list = ResolveClass(graph, slot, where, error);
  if (!list) return false;
  ObjectView view(graph, *list, error);
  if (!IsListOf(view.ClassName(), elementClass))
    return Fail(error, where,
                "expected a list of " + std::string(elementClass) + ", found " + Printable(view.ClassName()));
  int32_t size = 0;
  if (!view.Get("_size", size) || !view.Get("_version", out.version)) return false;
  const Value* itemsSlot = view.Member("_items");
  const Object* items = nullptr;
  if (itemsSlot && itemsSlot->kind == Value::Kind::Reference) items = graph.Find(itemsSlot->id);
  // A null _items passes this check and leaves `items` null. The capacity is then 0, so the range
  // check below accepts only a _size of 0.
  if (itemsSlot && itemsSlot->kind != Value::Kind::Null &&
      (!items || items->kind != Object::Kind::Array || items->primitives || graph.ShapeOf(*items).Rank() != 1 ||
       (!graph.ShapeOf(*items).lowerBounds.empty() && graph.ShapeOf(*items).lowerBounds[0] != 0)))
    return Fail(error, where, "_items is not a single-dimension array of objects");
  out.capacity = items ? int32_t(items->length) : 0;
  if (size < 0 || size > out.capacity)
    return Fail(error, where,
                "_size " + std::to_string(size) + " does not fit the capacity " + std::to_string(out.capacity));
  // A run of nulls costs five bytes however long it is, and a reader makes something of every
  // entry: the caller's bound keeps a few bytes from asking for billions.
  if (size > maxSize)
    return Fail(error, where,
                "_size " + std::to_string(size) + " is more entries than such a list may hold (" +
                    std::to_string(maxSize) + ")");
  out.elements.reserve(size_t(size));
  auto at = [&] { return std::string(where) + "[" + std::to_string(out.elements.size()) + "]"; };
  // `i` counts stored values, while out.elements.size() counts list entries. The two drift apart
  // as soon as one value stands for a run of nulls.
  for (size_t i = 0; items && i < items->values.size() && int32_t(out.elements.size()) < size; ++i) {
    const Value& v = items->values[i];
    if (v.IsNull()) {
      // A run can extend past _size into the spare capacity, so it is cut there. With _size 4 and
      // capacity 8, a reference followed by a run of 7 nulls adds only 3 null entries.
      const int64_t nulls = std::min<int64_t>(v.Slots(), size - int32_t(out.elements.size()));
      out.elements.insert(out.elements.end(), size_t(nulls), nullptr);
      continue;
    }
    if (v.kind != Value::Kind::Reference) return Fail(error, at(), "expected an element, found " + DescribeValue(v));
    const Object* element = graph.Find(v.id);
    // Only the class name is compared here; the library the element's class belongs to is not
    // checked.
    if (!element || element->kind != Object::Kind::Class || graph.LayoutOf(*element).name != elementClass)
      return Fail(error, at(),
                  "expected " + std::string(elementClass) + ", found " +
                      (element ? graph.Describe(*element) : std::string("nothing")));
    out.elements.push_back(element);
  }
  // An array's slots always add up to its length (the reader and the builder see to it).
  assert(int32_t(out.elements.size()) == size);
  return true;
}

}  // namespace engine::serial
