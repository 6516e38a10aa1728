#include "engine/serial/NrbfReader.h"

#include <algorithm>

#include "engine/serial/IdIndex.h"

namespace engine::serial {
namespace {

// One pass over the bytes. Every reading step returns false once something is wrong; the first
// failure's text is kept.
class Parser {
 public:
  Parser(std::span<const uint8_t> bytes, Graph& graph, std::string& error)
      : bytes_(bytes), graph_(graph), error_(error) {}

  bool Run() {
    uint8_t code;
    if (!U8(code)) return false;
    if (code != uint8_t(RecordType::SerializedStreamHeader))
      return Fail("the stream does not start with a SerializedStreamHeader");
    int32_t major, minor;
    if (!I32(graph_.rootId) || !I32(graph_.headerId) || !I32(major) || !I32(minor)) return false;
    if (major != 1 || minor != 0) return Fail("unsupported stream version " + Num(major) + "." + Num(minor));
    for (;;) {
      size_t at = pos_;
      if (!U8(code)) return false;
      auto type = RecordType(code);
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        if (!Library()) return false;
        continue;
      }
      if (!IsObjectRecord(type)) {
        pos_ = at;
        return Fail(std::string("unexpected ") + RecordTypeName(code) + " record between objects");
      }
      int32_t id;
      if (!ObjectRecord(type, id)) return false;
    }
    if (pos_ != bytes_.size()) return Fail(Num(int64_t(bytes_.size() - pos_)) + " bytes after MessageEnd");
    return CheckReferences();
  }

 private:
  static bool IsObjectRecord(RecordType t) {
    switch (t) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: return true;
      default: return false;
    }
  }

  static std::string Num(int64_t n) { return std::to_string(n); }

  bool Fail(const std::string& what) {
    if (error_.empty()) error_ = what + " (at byte " + Num(int64_t(pos_)) + ")";
    return false;
  }

  size_t Left() const { return bytes_.size() - pos_; }
  // What is left beyond the bytes the members still to come of the open class objects take.
  size_t Free() const { return Left() > owed_ ? Left() - owed_ : 0; }

  bool Need(size_t n) { return Left() >= n || EndsEarly(n); }
  // Apart from Need, so that the check itself stays small enough to inline.
  [[gnu::noinline]] bool EndsEarly(size_t n) {
    return Fail("the stream ends early: " + Num(int64_t(n)) + " more bytes needed, " + Num(int64_t(Left())) + " left");
  }

  bool U8(uint8_t& v) {
    if (!Need(1)) return false;
    v = bytes_[pos_++];
    return true;
  }

  bool Bits(int size, uint64_t& v) {
    if (!Need(size_t(size))) return false;
    const uint8_t* p = bytes_.data() + pos_;
    switch (size) {  // the common sizes as single loads
      case 1: v = p[0]; break;
      case 4: v = uint64_t(p[0]) | uint64_t(p[1]) << 8 | uint64_t(p[2]) << 16 | uint64_t(p[3]) << 24; break;
      default:
        v = 0;
        for (int i = 0; i < size; ++i) v |= uint64_t(p[i]) << (8 * i);
    }
    pos_ += size_t(size);
    return true;
  }

  bool I32(int32_t& v) {
    uint64_t b;
    if (!Bits(4, b)) return false;
    v = int32_t(uint32_t(b));
    return true;
  }

  bool Count(int32_t& v, const char* what) {
    if (!I32(v)) return false;
    if (v < 0) return Fail(std::string("negative ") + what + " " + Num(v));
    return true;
  }

  // LengthPrefixedString: a 7-bit encoded length (at most 5 bytes, below 2^31), then UTF-8.
  bool String(std::string& s) {
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      uint8_t b;
      if (!U8(b)) return false;
      if (i == 4 && (b & 0xF8) != 0) return Fail("string length does not fit 31 bits");
      length |= uint32_t(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    if (!Need(length)) return false;
    s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return true;
  }

  bool ObjectId(int32_t& id) {
    if (!I32(id)) return false;
    if (id == 0) return Fail("object id 0");
    return true;
  }

  // `data`: the object's string or primitive elements, copied into the storage its slot in the
  // graph kept from an earlier read.
  bool Register(Object&& o, std::string_view data = {}) {
    int32_t id = o.id;
    if (!graph_.Add(std::move(o), data)) return Fail("object id " + Num(id) + " used twice");
    return true;
  }

  bool Library() {
    int32_t id;
    if (!I32(id) || !String(text_)) return false;
    if (!graph_.AddLibrary(id, text_)) return Fail("library id " + Num(id) + " used twice");
    return true;
  }

  bool NoteLibrary(int32_t id) {
    // Checked once the whole stream is read (CheckReferences).
    scratch_.pendingLibraries.push_back({id, pos_});
    return true;
  }

  bool PrimitiveCode(PrimitiveType& t) {
    uint8_t code;
    if (!U8(code)) return false;
    if (!IsValuePrimitive(code)) {
      --pos_;
      return Fail("invalid primitive type " + Num(code));
    }
    t = PrimitiveType(code);
    return true;
  }

  bool Primitive(PrimitiveType t, Value& v) {
    v = Value::Raw(t, 0);
    if (t == PrimitiveType::Decimal) {
      std::string text;
      if (!String(text)) return false;
      v = graph_.AddDecimal(std::move(text));
      return true;
    }
    if (t == PrimitiveType::Char) return Char(v.bits);
    if (!Bits(PrimitiveSize(t), v.bits)) return false;
    // .NET reads any byte but 0 as true.
    if (t == PrimitiveType::Boolean) v.bits = v.bits != 0;
    return true;
  }

  // A Char is one UTF-8 encoded character.
  bool Char(uint64_t& codePoint) {
    uint8_t lead;
    if (!U8(lead)) return false;
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0) return Fail("invalid UTF-8 in a Char");
    uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
      uint8_t b;
      if (!U8(b)) return false;
      if ((b & 0xC0) != 0x80) return Fail("invalid UTF-8 in a Char");
      cp = (cp << 6) | (b & 0x3F);
    }
    codePoint = cp;
    return true;
  }

  bool Type(BinaryType& type) {
    uint8_t code;
    if (!U8(code)) return false;
    if (code > 7) {
      --pos_;
      return Fail("invalid binary type " + Num(code));
    }
    type = BinaryType(code);
    return true;
  }

  bool AdditionalInfo(TypeInfo& info) {
    switch (info.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: return PrimitiveCode(info.primitive);
      case BinaryType::SystemClass: return String(info.className);
      case BinaryType::Class: return String(info.className) && I32(info.libraryId) && NoteLibrary(info.libraryId);
      default: return true;
    }
  }

  bool ClassRecord(RecordType type, int32_t& id) {
    // Read into the graph's next layout, which keeps the storage of the one an earlier read of
    // this graph left there (the same classes, mostly): every field is set here.
    const int index = int(graph_.layouts.size());
    ClassLayout& layout = graph_.layouts.Next();
    if (!Layout(type, id, layout)) {
      graph_.layouts.pop_back();
      return false;
    }
    scratch_.metadata.Insert(id, index);
    return Members(id, index);
  }

  bool Layout(RecordType type, int32_t& id, ClassLayout& layout) {
    layout.isSystem = type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
    layout.hasTypes =
        type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
    layout.libraryId = 0;
    int32_t count;
    if (!ObjectId(id) || !String(layout.name) || !Count(count, "member count")) return false;
    // Each member costs at least one byte for its name and one for its value.
    if (size_t(count) > Free() / 2) return Fail("member count " + Num(count) + " exceeds the stream");
    // Grown as the names are read, so a count costs only what its names do.
    const size_t kept = std::min(layout.memberNames.size(), size_t(count));
    layout.memberNames.resize(kept);
    layout.memberNames.reserve(std::min<size_t>(size_t(count), 64));
    for (int32_t i = 0; i < count; ++i) {
      if (!String(size_t(i) < kept ? layout.memberNames[size_t(i)] : layout.memberNames.emplace_back())) return false;
    }
    layout.memberTypes.resize(layout.hasTypes ? size_t(count) : 0);
    if (layout.hasTypes) {
      for (auto& t : layout.memberTypes) {
        t.primitive = PrimitiveType::None;
        t.className.clear();
        t.libraryId = 0;
        if (!Type(t.type)) return false;
      }
      for (auto& t : layout.memberTypes)
        if (!AdditionalInfo(t)) return false;
    }
    if (!layout.isSystem) {
      if (!I32(layout.libraryId) || !NoteLibrary(layout.libraryId)) return false;
    }
    return true;
  }

  bool ClassWithId(int32_t& id) {
    int32_t metadataId;
    if (!ObjectId(id) || !I32(metadataId)) return false;
    int32_t layout = scratch_.metadata.Find(metadataId);
    if (layout < 0) return Fail("ClassWithId refers to unknown metadata id " + Num(metadataId));
    scratch_.metadata.Insert(id, layout);
    return Members(id, layout);
  }

  bool Members(int32_t id, int layoutIndex) {
    Object o;
    o.kind = Object::Kind::Class;
    o.id = id;
    o.layout = layoutIndex;
    // Each member takes at least a byte. Checked against the bytes the objects around this one do
    // not already need: a ClassWithId costs nine bytes whatever its layout declares, and nested
    // ones would otherwise each claim the same bytes again.
    const size_t count = graph_.layouts[size_t(layoutIndex)].memberNames.size();
    if (count > Free()) return Fail(Num(int64_t(count)) + " members exceed the stream");
    owed_ += count;
    o.values = graph_.NewValues(count);
    // Nested records add layouts while the members are read: the layouts never move.
    const ClassLayout& layout = graph_.layouts[size_t(layoutIndex)];
    for (size_t i = 0; i < o.values.size(); ++i) {
      --owed_;  // this member's bytes are read now
      if (layout.hasTypes && layout.memberTypes[i].type == BinaryType::Primitive) {
        if (!Primitive(layout.memberTypes[i].primitive, o.values[i])) return false;
      } else if (!ValueRecord(o.values[i], false)) {
        return false;
      }
    }
    return Register(std::move(o));
  }

  bool StringRecord(int32_t& id) {
    Object o;
    o.kind = Object::Kind::String;
    if (!ObjectId(id) || !String(text_)) return false;
    o.id = id;
    return Register(std::move(o), text_);
  }

  bool ArrayRecord(RecordType type, int32_t& id) {
    Object o;
    o.kind = Object::Kind::Array;
    // Read into the graph's next shape, as the layouts are (see ClassRecord): every field is set.
    ArrayShape& shape = graph_.shapes.Next();
    shape.record = type;
    shape.arrayType = BinaryArrayType::Single;
    shape.lengths.clear();
    shape.lowerBounds.clear();
    shape.element.primitive = PrimitiveType::None;
    shape.element.className.clear();
    shape.element.libraryId = 0;
    if (!ArrayHeader(type, id, o, shape)) {
      graph_.shapes.pop_back();
      return false;
    }
    o.primitives = shape.element.type == BinaryType::Primitive;
    const PrimitiveType element = shape.element.primitive;
    o.shape = graph_.KeepLastShape();
    std::string_view data;
    if (!(o.primitives ? PrimitiveElements(o, element, data) : Elements(o))) return false;
    return Register(std::move(o), data);
  }

  bool ArrayHeader(RecordType type, int32_t& id, Object& o, ArrayShape& shape) {
    if (!ObjectId(id)) return false;
    o.id = id;
    if (type == RecordType::BinaryArray) {
      uint8_t arrayType;
      int32_t rank;
      if (!U8(arrayType)) return false;
      if (arrayType > 5) return Fail("invalid array type " + Num(arrayType));
      shape.arrayType = BinaryArrayType(arrayType);
      if (!I32(rank)) return false;
      if (rank < 1 || rank > 32) return Fail("array rank " + Num(rank));
      bool multi =
          shape.arrayType == BinaryArrayType::Rectangular || shape.arrayType == BinaryArrayType::RectangularOffset;
      if (!multi && rank != 1) return Fail("a single or jagged array of rank " + Num(rank));
      int32_t lengths[32];
      o.length = 1;
      for (int32_t d = 0; d < rank; ++d) {
        if (!Count(lengths[d], "array length")) return false;
        o.length *= lengths[d];
        if (o.length > INT32_MAX) return Fail("array of more than 2^31 elements");
      }
      if (rank > 1) shape.lengths.assign(lengths, lengths + rank);
      if (arrayType >= 3) {
        shape.lowerBounds.resize(size_t(rank));
        for (auto& b : shape.lowerBounds)
          if (!I32(b)) return false;
      }
      if (!Type(shape.element.type) || !AdditionalInfo(shape.element)) return false;
    } else {
      int32_t length;
      if (!Count(length, "array length")) return false;
      o.length = length;
      if (type == RecordType::ArraySinglePrimitive) {
        shape.element.type = BinaryType::Primitive;
        if (!PrimitiveCode(shape.element.primitive)) return false;
      } else {
        shape.element.type = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
      }
    }
    return true;
  }

  // Kept as the bytes they are in the stream, after checking each: a primitive array costs no
  // more memory than its bytes.
  bool PrimitiveElements(const Object& o, PrimitiveType t, std::string_view& data) {
    const size_t start = pos_;
    const int size = PrimitiveSize(t);
    if (uint64_t(o.length) * uint64_t(size ? size : 1) > Left())
      return Fail("array of " + Num(o.length) + " " + PrimitiveTypeName(t) + " exceeds the stream");
    if (size) {
      pos_ += size_t(o.length) * size_t(size);
    } else {
      for (int64_t i = 0; i < o.length; ++i) {
        Value ignored;
        if (t == PrimitiveType::Char ? !Char(ignored.bits) : !SkipString()) return false;
      }
    }
    data = std::string_view(reinterpret_cast<const char*>(bytes_.data() + start), pos_ - start);
    return true;
  }

  bool SkipString() { return String(text_); }

  // The slots are gathered on a stack shared by the arrays being read (an array nested inline in
  // another's slot is finished before the outer one goes on), then stored once their number is known.
  bool Elements(Object& o) {
    const size_t start = slots_.size();
    int64_t filled = 0;
    while (filled < o.length) {
      Value v;
      if (!ValueRecord(v, true)) return false;
      int64_t n = v.Slots();
      if (n > o.length - filled)
        return Fail("a run of " + Num(n) + " nulls overruns the array's " + Num(o.length - filled) +
                    " remaining slots");
      filled += n;
      // Adjacent nulls are kept as one run, so a stream of null records costs one value.
      if (v.IsNull() && slots_.size() > start && slots_.back().IsNull()) {
        slots_.back() = Value::Nulls(int32_t(slots_.back().Slots() + n));
        continue;
      }
      slots_.push_back(v);
    }
    if (start == 0 && slots_.size() > 1024) {
      // A large array read on its own (not inside another's slot): its gathered slots become
      // its storage as they are, so a stream of millions of slots is never held twice.
      o.values = graph_.AdoptValues(std::move(slots_));
      slots_ = {};
      return true;
    }
    o.values = graph_.StoreValues(std::span(slots_).subspan(start));
    slots_.resize(start);
    return true;
  }

  bool ObjectRecord(RecordType type, int32_t& id) {
    if (++depth_ > NrbfReader::kMaxDepth) return Fail("records nested deeper than " + Num(NrbfReader::kMaxDepth));
    bool ok;
    switch (type) {
      case RecordType::ClassWithId: ok = ClassWithId(id); break;
      case RecordType::BinaryObjectString: ok = StringRecord(id); break;
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: ok = ArrayRecord(type, id); break;
      default: ok = ClassRecord(type, id); break;
    }
    --depth_;
    return ok;
  }

  // A record standing in a member's or an element's place.
  bool ValueRecord(Value& v, bool inArray) {
    for (;;) {
      size_t at = pos_;
      uint8_t code;
      if (!U8(code)) return false;
      auto type = RecordType(code);
      switch (type) {
        case RecordType::BinaryLibrary:
          if (!Library()) return false;
          continue;  // a library may precede the record that first uses it
        case RecordType::ObjectNull: v = Value::Null(); return true;
        case RecordType::MemberReference: {
          int32_t id;
          if (!ObjectId(id)) return false;
          v = Value::Ref(id);
          scratch_.references.push_back({id, at});
          return true;
        }
        case RecordType::MemberPrimitiveTyped: {
          PrimitiveType t = PrimitiveType::None;
          return PrimitiveCode(t) && Primitive(t, v);
        }
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          int32_t count;
          if (type == RecordType::ObjectNullMultiple256) {
            uint8_t c;
            if (!U8(c)) return false;
            count = c;
          } else if (!I32(count)) {
            return false;
          }
          if (count < 1) return Fail("null run of " + Num(count));
          // In a member's place .NET reads a run of nulls as the member's one null.
          v = inArray ? Value::Nulls(count) : Value::Null();
          return true;
        }
        default:
          if (!IsObjectRecord(type)) {
            pos_ = at;
            return Fail(std::string("unexpected ") + RecordTypeName(code) + " record (type " + Num(code) + ")");
          }
          int32_t id;
          if (!ObjectRecord(type, id)) return false;
          v = Value::Ref(id);
          return true;
      }
    }
  }

  bool CheckReferences() {
    for (auto [id, at] : scratch_.references) {
      if (!graph_.Find(id)) {
        pos_ = at;
        return Fail("reference to missing object " + Num(id));
      }
    }
    for (auto [id, at] : scratch_.pendingLibraries) {
      if (!graph_.FindLibrary(id)) {
        pos_ = at;
        return Fail("reference to missing library " + Num(id));
      }
    }
    if (graph_.rootId != 0 && !graph_.Find(graph_.rootId))
      return Fail("the root object " + Num(graph_.rootId) + " is missing");
    return true;
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  Graph& graph_;
  Graph::ReadScratch& scratch_ = graph_.Scratch();
  std::vector<Value>& slots_ = scratch_.slots;  // the slots of the arrays being read (see Elements)
  std::string& error_;
  std::string& text_ = scratch_.text;
  int depth_ = 0;
  size_t owed_ = 0;  // members of the open class objects not read yet (a byte each at least)
};

}  // namespace

bool NrbfReader::Read(std::span<const uint8_t> bytes, Graph& graph, std::string& error) {
  graph.Clear();
  error.clear();
  // A guess that fits typical saves (about 40 bytes an object) and never exceeds what the bytes allow.
  graph.Reserve(std::min<size_t>(bytes.size() / 32 + 4, 4096));
  Parser parser(bytes, graph, error);
  return parser.Run();
}

}  // namespace engine::serial
