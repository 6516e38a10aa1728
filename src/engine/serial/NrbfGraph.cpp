#include "engine/serial/NrbfGraph.h"

#include <cassert>
#include <cstdio>

namespace engine::serial {

ClassLayout ClassLayout::Typed(std::string name, const std::vector<std::pair<std::string, TypeInfo>>& members) {
  ClassLayout layout;
  layout.name = std::move(name);
  for (const auto& [member, type] : members) {
    layout.memberNames.push_back(member);
    layout.memberTypes.push_back(type);
  }
  return layout;
}

int ClassLayout::MemberIndex(std::string_view member) const {
  for (size_t i = 0; i < memberNames.size(); ++i)
    if (memberNames[i] == member) return int(i);
  return -1;
}

void Graph::Clear() {
  rootId = 0;
  headerId = -1;
  // Beyond this the graph came from a large stream: what it holds is let go rather than kept.
  constexpr size_t kKeptObjects = 4096;
  if (objects_.retained() > kKeptObjects) {
    *this = Graph();
    return;
  }
  layouts.clear();
  shapes.clear();
  decimals.clear();
  objects_.clear();
  libraries_.clear();
  index_.Clear();
  libraryIndex_.Clear();
  values_.adopted.clear();
  values_.filling = 0;
  values_.left = values_.chunks.empty() ? 0 : values_.chunks[0].size();
  scratch_.metadata.Clear();
  scratch_.slots.clear();
  scratch_.references.clear();
  scratch_.pendingLibraries.clear();
  if (scratch_.text.capacity() > 4096) scratch_.text = {};
}

Values Graph::NewValues(size_t count) {
  Values v;
  if (count == 0) return v;
  if (count > values_.left) {
    // A chunk kept from an earlier read if one is large enough; else chunks of 256 values (4 KB:
    // a whole save's members) growing to 4,096, and an object with more slots gets a chunk of
    // its own size.
    size_t next = values_.filling + 1;
    while (next < values_.chunks.size() && values_.chunks[next].size() < count) ++next;
    if (next >= values_.chunks.size()) {
      const size_t size = std::max<size_t>(count, size_t(256) << std::min<size_t>(values_.chunks.size(), 4));
      values_.chunks.emplace_back(size);
      next = values_.chunks.size() - 1;
    }
    values_.filling = next;
    values_.left = values_.chunks[next].size();
  }
  std::vector<Value>& chunk = values_.chunks[values_.filling];
  v.data_ = chunk.data() + (chunk.size() - values_.left);
  v.size_ = count;
  values_.left -= count;
  std::fill(v.begin(), v.end(), Value{});  // a kept chunk holds an earlier read's values
  return v;
}

Values Graph::StoreValues(std::span<const Value> values) {
  Values v = NewValues(values.size());
  std::copy(values.begin(), values.end(), v.begin());
  return v;
}

Values Graph::AdoptValues(std::vector<Value>&& values) {
  Values v;
  v.size_ = values.size();
  if (values.empty()) return v;
  // Goes beside the chunks new values come from.
  values_.adopted.push_back(std::move(values));
  v.data_ = values_.adopted.back().data();
  return v;
}

bool Graph::Add(Object object) {
  if (!index_.Insert(object.id, int32_t(objects_.size()))) return false;
  objects_.push_back(std::move(object));
  return true;
}

bool Graph::Add(Object object, std::string_view data) {
  if (!index_.Insert(object.id, int32_t(objects_.size()))) return false;
  // Field by field: the slot's data keeps the storage an earlier read of this graph left there.
  Object& slot = objects_.Next();
  slot.kind = object.kind;
  slot.primitives = object.primitives;
  slot.id = object.id;
  slot.layout = object.layout;
  slot.shape = object.shape;
  slot.length = object.length;
  slot.data.assign(data);
  slot.values = object.values;
  return true;
}

const Object* Graph::Find(int32_t id) const {
  int32_t i = index_.Find(id);
  return i < 0 ? nullptr : &objects_[size_t(i)];
}

Value Graph::PrimitiveAt(const Object& array, size_t i) const {
  assert(array.kind == Object::Kind::Array && array.primitives);
  const PrimitiveType t = ShapeOf(array).element.primitive;
  const size_t size = size_t(PrimitiveSize(t));
  assert(size > 0 && (i + 1) * size <= array.data.size());
  uint64_t bits = 0;
  for (size_t k = 0; k < size; ++k) bits |= uint64_t(uint8_t(array.data[i * size + k])) << (8 * k);
  return Value::Raw(t, bits);
}

int32_t Graph::AddShape(ArrayShape shape) {
  if (!shapes.empty() && shapes.back() == shape) return int32_t(shapes.size() - 1);
  shapes.push_back(std::move(shape));
  return int32_t(shapes.size() - 1);
}

int32_t Graph::KeepLastShape() {
  if (shapes.size() >= 2 && shapes[shapes.size() - 2] == shapes.back()) shapes.pop_back();
  return int32_t(shapes.size() - 1);
}

bool Graph::AddLibrary(int32_t id, std::string_view name) {
  if (!libraryIndex_.Insert(id, int32_t(libraries_.size()))) return false;
  Library& library = libraries_.Next();  // its name keeps the storage an earlier read gave it
  library.id = id;
  library.name.assign(name);
  return true;
}

const Library* Graph::FindLibrary(int32_t id) const {
  int32_t i = libraryIndex_.Find(id);
  return i < 0 ? nullptr : &libraries_[size_t(i)];
}

Value Graph::AddDecimal(std::string text) {
  decimals.push_back(std::move(text));
  return Value::Raw(PrimitiveType::Decimal, decimals.size() - 1);
}

std::string Graph::Describe(const Object& o) const {
  switch (o.kind) {
    case Object::Kind::Class: return Printable(LayoutOf(o).name);
    case Object::Kind::String: return "a string";
    case Object::Kind::Array: return "an array";
  }
  return "?";
}

std::string Printable(std::string_view text, size_t limit) {
  std::string out;
  size_t i = 0;
  while (i < text.size() && i < limit) {
    const auto b = uint8_t(text[i]);
    // The length of a well-formed UTF-8 sequence starting here (0: not one).
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n > 1) {
      if (i + n > text.size()) n = 0;
      uint32_t cp = b & (0x7F >> n);
      for (size_t k = 1; k < n; ++k) {
        const auto c = uint8_t(text[i + k]);
        if ((c & 0xC0) != 0x80) {
          n = 0;
          break;
        }
        cp = (cp << 6) | (c & 0x3F);
      }
      static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
      // Overlong forms, surrogates, code points past Unicode and the C1 controls are escaped.
      if (n && (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp < 0xA0)) n = 0;
    }
    if (n == 1 && b >= 0x20 && b != 0x7F && b != '\\') {
      out += char(b);
    } else if (n > 1) {
      out.append(text.substr(i, n));
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
      out += escaped;
      n = 1;
    }
    i += n;
  }
  if (i < text.size()) out += "...";
  return out;
}

}  // namespace engine::serial
