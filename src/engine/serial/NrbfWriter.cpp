/*
 * Serializes a whole Graph by walking it breadth-first from the root. Run writes the header and
 * then empties a queue; writing an object's values meets further objects, which get a stream id
 * and join the queue the first time they are referred to. Strings are the exception: they are
 * written in place when first met. Stream ids are handed out afresh from one counter shared by
 * objects and libraries, so the graph's own ids serve only as lookup keys. Without a root the
 * stream is a header with root id 0 and the end record.
 */
#include "engine/serial/NrbfWriter.h"

#include <deque>
#include <unordered_map>

#include "engine/serial/IdIndex.h"

namespace engine::serial {
namespace {

// Holds the state of a single run: Run moves the buffer out and the id maps stay filled, so each
// stream needs a new Emitter.
class Emitter {
 public:
  explicit Emitter(const Graph& graph) : graph_(graph) {
    out_.reserve(4096);
    ids_.Reserve(graph.ObjectCount());
  }

  std::vector<uint8_t> Run() {
    const Object* root = graph_.Root();
    U8(uint8_t(RecordType::SerializedStreamHeader));
    I32(root ? Assign(*root) : 0);
    I32(graph_.headerId);
    I32(1);
    I32(0);
    if (root) {
      queue_.push_back(root);
      while (!queue_.empty()) {
        const Object* o = queue_.front();
        queue_.pop_front();
        WriteObject(*o);
      }
    }
    U8(uint8_t(RecordType::MessageEnd));
    return std::move(out_);
  }

 private:
  void U8(uint8_t v) { out_.push_back(v); }
  // Writes the lowest `size` bytes, low byte first, independent of the host's byte order.
  void Bits(int size, uint64_t v) {
    for (int i = 0; i < size; ++i) out_.push_back(uint8_t(v >> (8 * i)));
  }
  void I32(int32_t v) { Bits(4, uint32_t(v)); }
  void String(const std::string& s) {
    uint32_t n = uint32_t(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      U8(n ? (b | 0x80) : b);
    } while (n);
    out_.insert(out_.end(), s.begin(), s.end());
  }

  // UTF-8 with no length in front, as the lead byte tells how many bytes follow: 0x20AC becomes E2
  // 82 AC.
  void Char(uint32_t cp) {
    if (cp < 0x80) {
      U8(uint8_t(cp));
    } else if (cp < 0x800) {
      U8(uint8_t(0xC0 | (cp >> 6)));
      U8(uint8_t(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      U8(uint8_t(0xE0 | (cp >> 12)));
      U8(uint8_t(0x80 | ((cp >> 6) & 0x3F)));
      U8(uint8_t(0x80 | (cp & 0x3F)));
    } else {
      U8(uint8_t(0xF0 | (cp >> 18)));
      U8(uint8_t(0x80 | ((cp >> 12) & 0x3F)));
      U8(uint8_t(0x80 | ((cp >> 6) & 0x3F)));
      U8(uint8_t(0x80 | (cp & 0x3F)));
    }
  }

  // Decimal and Char vary in length and must be handled before the fixed-size path; a Decimal's
  // bits are only an index to its text.
  void Primitive(const Value& v) {
    if (v.type == PrimitiveType::Decimal) return String(graph_.DecimalText(v));
    if (v.type == PrimitiveType::Char) return Char(uint32_t(v.bits));
    Bits(PrimitiveSize(v.type), v.bits);
  }

  // Safe to repeat: an object numbered when first referred to gets the same id again when its
  // record is written. Ids start at 1, because the counter is raised before use.
  int32_t Assign(const Object& o) {
    int32_t id = ids_.Find(o.id);
    if (id >= 0) return id;
    ids_.Insert(o.id, ++counter_);
    return counter_;
  }

  // The stream id of a library, writing its record the first time it is needed.
  int32_t LibraryId(int32_t graphId) {
    // A first use appends a whole record to out_, so it must fall between records. WriteClass and
    // WriteArray therefore touch their libraries before their own type byte, and later calls only
    // look the id up.
    auto [it, fresh] = libraryIds_.emplace(graphId, 0);
    if (fresh) {
      it->second = ++counter_;
      // A library id the graph does not know still gets a record, with an empty name, so that the
      // types naming it have something to refer to.
      const Library* lib = graph_.FindLibrary(graphId);
      U8(uint8_t(RecordType::BinaryLibrary));
      I32(it->second);
      String(lib ? lib->name : std::string());
    }
    return it->second;
  }

  void TypeLibraries(const TypeInfo& t) {
    if (t.type == BinaryType::Class) LibraryId(t.libraryId);
  }

  void AdditionalInfo(const TypeInfo& t) {
    switch (t.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: U8(uint8_t(t.primitive)); break;
      case BinaryType::SystemClass: String(t.className); break;
      case BinaryType::Class:
        String(t.className);
        I32(LibraryId(t.libraryId));
        break;
      default: break;
    }
  }

  void WriteObject(const Object& o) {
    switch (o.kind) {
      case Object::Kind::String: WriteString(o); break;
      case Object::Kind::Class: WriteClass(o); break;
      case Object::Kind::Array: WriteArray(o); break;
    }
  }

  void WriteString(const Object& o) {
    U8(uint8_t(RecordType::BinaryObjectString));
    I32(Assign(o));
    String(o.data);
  }

  void WriteClass(const Object& o) {
    const ClassLayout& layout = graph_.LayoutOf(o);
    int32_t id = Assign(o);
    // The emplace both tests and records: the first object of a layout stores its id here, and
    // later ones find that id and point to it instead of repeating names and types.
    auto [meta, first] = layoutIds_.emplace(o.layout, id);
    if (!first) {
      U8(uint8_t(RecordType::ClassWithId));
      I32(id);
      I32(meta->second);
    } else {
      if (!layout.isSystem) LibraryId(layout.libraryId);
      for (auto& t : layout.memberTypes) TypeLibraries(t);
      RecordType type =
          layout.isSystem
              ? (layout.hasTypes ? RecordType::SystemClassWithMembersAndTypes : RecordType::SystemClassWithMembers)
              : (layout.hasTypes ? RecordType::ClassWithMembersAndTypes : RecordType::ClassWithMembers);
      U8(uint8_t(type));
      I32(id);
      String(layout.name);
      I32(int32_t(layout.memberNames.size()));
      for (auto& n : layout.memberNames) String(n);
      if (layout.hasTypes) {
        for (auto& t : layout.memberTypes) U8(uint8_t(t.type));
        for (auto& t : layout.memberTypes) AdditionalInfo(t);
      }
      if (!layout.isSystem) I32(LibraryId(layout.libraryId));
    }
    for (size_t i = 0; i < o.values.size(); ++i) {
      // A member declared primitive is written as bare bytes, since the class record already gives
      // its type. Without types every value needs its own record, and the check on hasTypes also
      // keeps memberTypes from being indexed.
      if (layout.hasTypes && layout.memberTypes[i].type == BinaryType::Primitive)
        Primitive(o.values[i]);
      else
        ValueRecord(o.values[i]);
    }
  }

  void WriteArray(const Object& o) {
    const ArrayShape& a = graph_.ShapeOf(o);
    TypeLibraries(a.element);
    U8(uint8_t(a.record));
    I32(Assign(o));
    if (a.record == RecordType::BinaryArray) {
      U8(uint8_t(a.arrayType));
      I32(a.Rank());
      // An array without explicit lengths is written with its total length as the only dimension.
      if (a.lengths.empty())
        I32(int32_t(o.length));
      else
        for (int32_t l : a.lengths) I32(l);
      for (int32_t b : a.lowerBounds) I32(b);
      U8(uint8_t(a.element.type));
      AdditionalInfo(a.element);
    } else {
      I32(int32_t(o.length));
      if (a.record == RecordType::ArraySinglePrimitive) U8(uint8_t(a.element.primitive));
    }
    // Primitive arrays already hold their element bytes in stream form, so they are copied whole
    // with no record per element.
    if (o.primitives) {
      out_.insert(out_.end(), o.data.begin(), o.data.end());
      return;
    }
    // Neighbouring nulls are gathered into one record: a Null, a NullRun of 3 and a reference come
    // out as a run of 4, then the reference. The call after the loop writes a run that ends the
    // array.
    int64_t nulls = 0;
    for (auto& v : o.values) {
      if (v.kind == Value::Kind::Null || v.kind == Value::Kind::NullRun) {
        nulls += v.kind == Value::Kind::Null ? 1 : v.id;
        continue;
      }
      Nulls(nulls);
      nulls = 0;
      ValueRecord(v);
    }
    Nulls(nulls);
  }

  // Picks the shortest form: 255 nulls take two bytes, 256 take five. Zero writes nothing, so
  // callers need not check for an empty run.
  void Nulls(int64_t n) {
    if (n == 0) return;
    if (n == 1) {
      U8(uint8_t(RecordType::ObjectNull));
    } else if (n < 256) {
      U8(uint8_t(RecordType::ObjectNullMultiple256));
      U8(uint8_t(n));
    } else {
      U8(uint8_t(RecordType::ObjectNullMultiple));
      I32(int32_t(n));
    }
  }

  void ValueRecord(const Value& v) {
    switch (v.kind) {
      case Value::Kind::Null: U8(uint8_t(RecordType::ObjectNull)); return;
      case Value::Kind::NullRun: Nulls(v.id); return;
      case Value::Kind::Primitive:
        U8(uint8_t(RecordType::MemberPrimitiveTyped));
        U8(uint8_t(v.type));
        Primitive(v);
        return;
      case Value::Kind::Reference: break;
    }
    const Object* target = graph_.Find(v.id);
    if (!target) {  // an inconsistent graph: keep the stream valid
      U8(uint8_t(RecordType::ObjectNull));
      return;
    }
    // Must be read before Assign, which would make every target look seen. Queuing only unseen
    // targets writes each object once and lets cycles end: if the root refers to B and B back to
    // the root, the second link is just a reference to id 1.
    bool seen = ids_.Find(target->id) >= 0;
    if (!seen && target->kind == Object::Kind::String) return WriteString(*target);
    int32_t id = Assign(*target);
    if (!seen) queue_.push_back(target);
    U8(uint8_t(RecordType::MemberReference));
    I32(id);
  }

  const Graph& graph_;
  std::vector<uint8_t> out_;
  int32_t counter_ = 0;
  IdIndex ids_;                                      // graph object id -> stream id
  std::unordered_map<int32_t, int32_t> libraryIds_;  // graph library id -> stream id
  std::unordered_map<int, int32_t> layoutIds_;       // layout index -> id of its first object
  // Objects that have an id but no record yet; the pointers are borrowed from the graph, which
  // must not change during the run.
  std::deque<const Object*> queue_;
};

}  // namespace

std::vector<uint8_t> NrbfWriter::Write(const Graph& graph) { return Emitter(graph).Run(); }

}  // namespace engine::serial
