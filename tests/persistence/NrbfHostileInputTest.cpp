// Damaged and hostile streams are load errors with a text naming the fault, never a crash, a hang
// or an allocation the file's size does not justify.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "StreamBytes.h"
#include "engine/log/Log.h"
#include "engine/serial/GraphBuilder.h"
#include "engine/serial/NrbfList.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "engine/ui/Utf8.h"
#include "persistence/PlayerDataGraph.h"
#include "persistence/RecordListMapping.h"
#include "persistence/SaveAssembly.h"
#include "persistence/SaveFileDump.h"
#include "persistence/ShopUDataGraph.h"

namespace fs = std::filesystem;
using namespace engine::serial;
using testing_support::StreamBytes;
using BT = StreamBytes::BT;
using PT = StreamBytes::PT;
using RT = StreamBytes::RT;

namespace {
struct BadStream {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* error;  // a fragment of the expected text
};

StreamBytes Header() { return StreamBytes().Header(1); }

// A one-member untyped class (id 1) around `value`.
StreamBytes Holding(StreamBytes value) {
  StreamBytes s = Header();
  s.Rec(RT::SystemClassWithMembers).ClassInfo(1, "Box", {"v"});
  s.bytes.insert(s.bytes.end(), value.bytes.begin(), value.bytes.end());
  return s;
}

std::vector<uint8_t> Nested(int depth) {
  StreamBytes s = Header();
  for (int i = 1; i <= depth; ++i) s.Rec(RT::SystemClassWithMembers).ClassInfo(i, "Box", {"v"});
  s.Null();
  return s.End().bytes;
}

// A class of 1000 members whose first member is an object of the same layout: its members cannot
// all fit in what the outer object's other members leave (the bytes after are filler).
std::vector<uint8_t> NestedClaims() {
  StreamBytes s = Header();
  s.Rec(RT::SystemClassWithMembers).I32(1).Str("Wide").I32(1000);
  for (int i = 0; i < 1000; ++i) s.Str("");
  s.Rec(RT::ClassWithId).I32(2).I32(1).Rec(RT::ClassWithId).I32(3).I32(1);
  s.bytes.insert(s.bytes.end(), 1100, 0xEE);
  return s.bytes;
}

std::vector<BadStream> BadStreams() {
  return {
      {"empty", {}, "the stream ends early"},
      {"no header", StreamBytes().Library(2, "x").End().bytes, "does not start with a SerializedStreamHeader"},
      {"version 2.0", StreamBytes().Rec(RT::SerializedStreamHeader).I32(1).I32(-1).I32(2).I32(0).End().bytes,
       "unsupported stream version 2.0"},
      {"unknown record type", Header().U8(0x20).End().bytes, "unexpected unknown record"},
      {"method call record", Header().U8(21).End().bytes, "unexpected unknown record"},
      {"no MessageEnd", Header().String(1, "x").bytes, "the stream ends early"},
      {"bytes after MessageEnd", Header().String(1, "x").End().Raw({0, 0}).bytes, "2 bytes after MessageEnd"},
      {"string longer than the stream",
       Header().Rec(RT::BinaryObjectString).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).bytes, "the stream ends early"},
      {"string length over 31 bits",
       Header().Rec(RT::BinaryObjectString).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}).bytes, "does not fit 31 bits"},
      {"huge member count", Header().Rec(RT::SystemClassWithMembers).I32(1).Str("Box").I32(0x7FFFFFFF).End().bytes,
       "member count 2147483647 exceeds the stream"},
      {"huge primitive array",
       Header().Rec(RT::ArraySinglePrimitive).I32(1).I32(0x7FFFFFFF).U8(uint8_t(PT::Int32)).End().bytes,
       "exceeds the stream"},
      {"rectangular array over 2^31 slots",
       Header()
           .Rec(RT::BinaryArray)
           .I32(1)
           .U8(uint8_t(BinaryArrayType::Rectangular))
           .I32(2)
           .I32(65536)
           .I32(65536)
           .End()
           .bytes,
       "more than 2^31"},
      {"negative array length", Header().Rec(RT::ArraySingleObject).I32(1).I32(-1).End().bytes,
       "negative array length"},
      {"null run past the array",
       Header().Rec(RT::ArraySingleObject).I32(1).I32(3).Rec(RT::ObjectNullMultiple).I32(4).End().bytes,
       "overruns the array"},
      {"null run of zero",
       Header().Rec(RT::ArraySingleObject).I32(1).I32(3).Rec(RT::ObjectNullMultiple256).U8(0).End().bytes,
       "null run of 0"},
      {"reference to a missing object", Holding(StreamBytes().Ref(9)).End().bytes, "reference to missing object 9"},
      {"id used twice", Header().String(1, "a").String(1, "b").End().bytes, "object id 1 used twice"},
      {"object id 0", Header().String(0, "a").End().bytes, "object id 0"},
      {"unknown metadata", Header().Rec(RT::ClassWithId).I32(1).I32(7).End().bytes, "unknown metadata id 7"},
      {"missing library", Header().Rec(RT::ClassWithMembers).ClassInfo(1, "C", {}).I32(3).End().bytes,
       "missing library 3"},
      {"missing root", StreamBytes().Header(5).String(1, "x").End().bytes, "the root object 5 is missing"},
      {"primitive type 4", Holding(StreamBytes().Rec(RT::MemberPrimitiveTyped).U8(4)).End().bytes,
       "invalid primitive type 4"},
      {"primitive type String",
       Holding(StreamBytes().Rec(RT::MemberPrimitiveTyped).U8(uint8_t(PT::String))).End().bytes,
       "invalid primitive type 18"},
      {"binary type 8", Header().Rec(RT::SystemClassWithMembersAndTypes).ClassInfo(1, "C", {"m"}).U8(8).End().bytes,
       "invalid binary type 8"},
      {"bad UTF-8 Char",
       Holding(StreamBytes().Rec(RT::MemberPrimitiveTyped).U8(uint8_t(PT::Char)).U8(0xFF)).End().bytes,
       "invalid UTF-8"},
      {"records nested too deep", Nested(NrbfReader::kMaxDepth + 1), "nested deeper than 64"},
      {"nested objects claiming the same bytes", NestedClaims(), "1000 members exceed the stream"},
  };
}
}  // namespace

TEST(NrbfHostileInputTest, EachBadStreamIsAnErrorNamingTheFault) {
  for (const BadStream& bad : BadStreams()) {
    Graph g;
    std::string error;
    EXPECT_FALSE(NrbfReader::Read(bad.bytes, g, error)) << bad.name;
    EXPECT_NE(error.find(bad.error), std::string::npos) << bad.name << ": " << error;
    EXPECT_NE(error.find("(at byte "), std::string::npos) << bad.name << ": " << error;
  }
  Graph g;
  std::string error;
  EXPECT_TRUE(NrbfReader::Read(Nested(NrbfReader::kMaxDepth), g, error)) << error;
}

namespace {
const char* const kFixtures[] = {"playerdata-fresh.gd", "playerdata-full.gd", "playerdata-capacity.gd",
                                 "shop-fresh.data", "shop-full.data"};

// Whatever the reader accepts must map cleanly or fail cleanly; a record it yields must survive
// being written and read again unchanged, and a save (written straight from the record) gives the
// bytes its graph does.
void Exercise(const std::vector<uint8_t>& bytes) {
  Graph g;
  std::string error;
  if (!NrbfReader::Read(bytes, g, error)) {
    ASSERT_FALSE(error.empty());
    return;
  }
  Korvel::PlayerData p;
  if (Korvel::PlayerDataGraph::FromGraph(g, p, error)) {
    // Compared as bytes: a NaN read from the file is kept bit for bit but never equals itself.
    std::vector<uint8_t> written = NrbfWriter::Write(Korvel::PlayerDataGraph::ToGraph(p));
    std::vector<uint8_t> saved;
    Korvel::PlayerDataGraph::Write(p, saved);
    EXPECT_EQ(saved, written);
    Graph again;
    ASSERT_TRUE(NrbfReader::Read(written, again, error)) << error;
    Korvel::PlayerData q;
    ASSERT_TRUE(Korvel::PlayerDataGraph::FromGraph(again, q, error)) << error;
    EXPECT_EQ(NrbfWriter::Write(Korvel::PlayerDataGraph::ToGraph(q)), written);
  }
  Korvel::ShopUData s;
  error.clear();
  if (Korvel::ShopUDataGraph::FromGraph(g, s, error)) {
    const std::vector<uint8_t> written = NrbfWriter::Write(Korvel::ShopUDataGraph::ToGraph(s));
    std::vector<uint8_t> saved;
    Korvel::ShopUDataGraph::Write(s, saved);
    EXPECT_EQ(saved, written);
    Graph again;
    ASSERT_TRUE(NrbfReader::Read(written, again, error)) << error;
  }
}
}  // namespace

TEST(NrbfHostileInputTest, EveryTruncationOfAReferenceSaveIsALoadError) {
  for (const char* name : kFixtures) {
    std::vector<uint8_t> bytes = testing_support::ReadBytes(testing_support::Fixture(name));
    ASSERT_FALSE(bytes.empty()) << name;
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      Graph g;
      std::string error;
      EXPECT_FALSE(NrbfReader::Read(std::span(bytes.data(), cut), g, error)) << name << " cut at " << cut;
      EXPECT_FALSE(error.empty());
    }
  }
}

// A short, deterministic fuzz run over mutated reference saves (fuzz/run does the long one).
TEST(NrbfHostileInputTest, MutatedReferenceSavesNeverBreakTheReader) {
  std::mt19937 rng(20260314);
  const uint8_t interesting[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0x09, 0x0A, 0x0D, 0x0E};
  for (const char* name : kFixtures) {
    const std::vector<uint8_t> original = testing_support::ReadBytes(testing_support::Fixture(name));
    for (int round = 0; round < 1500; ++round) {
      std::vector<uint8_t> bytes = original;
      int edits = 1 + int(rng() % 4);
      for (int e = 0; e < edits && !bytes.empty(); ++e) {
        size_t at = rng() % bytes.size();
        switch (rng() % 5) {
          case 0: bytes[at] = uint8_t(rng()); break;
          case 1: bytes[at] ^= uint8_t(1u << (rng() % 8)); break;
          case 2: bytes[at] = interesting[rng() % sizeof interesting]; break;
          case 3: bytes.insert(bytes.begin() + std::ptrdiff_t(at), uint8_t(rng())); break;
          case 4: bytes.erase(bytes.begin() + std::ptrdiff_t(at)); break;
        }
      }
      Exercise(bytes);
      if (HasFatalFailure()) return;
    }
  }
}

namespace {
// A player record whose level list counts `size` entries over `length` slots of nulls.
std::vector<uint8_t> NullLevels(int32_t length, int32_t size) {
  Graph g;
  GraphBuilder b(g);
  const std::string level = "Korvel.PlayerData+PlayerLevelData";
  const int32_t lib = b.Library(Korvel::kSaveAssembly);
  const int32_t items = b.AddArray(TypeInfo::OfClass(level, lib), {}, length);
  const int listLayout = b.Layout(NrbfList::ClassName(level, Korvel::kSaveAssembly), 0, true,
                                  {{"_items", TypeInfo::OfClass(level + "[]", lib)},
                                   {"_size", TypeInfo::Of(PT::Int32)},
                                   {"_version", TypeInfo::Of(PT::Int32)}});
  const int32_t list = b.AddClass(listLayout, {Value::Ref(items), Value::Int32(size), Value::Int32(0)});
  const int root =
      b.Layout(Korvel::PlayerDataGraph::kClassName, lib, false,
               {{"levelDatas", TypeInfo::OfSystemClass(NrbfList::ClassName(level, Korvel::kSaveAssembly))}});
  b.SetRoot(b.AddClass(root, {Value::Ref(list)}));
  return NrbfWriter::Write(g);
}
}  // namespace

// A count in a stream costs what the bytes behind it can hold, whatever it declares: 2^31 slots
// of nulls take five bytes and one value. A record list has a bound of its own (every entry
// becomes a record): a list that counts more is refused before a fresh entry is made for each.
TEST(NrbfHostileInputTest, DeclaredCountsCostOnlyWhatTheBytesHold) {
  const std::vector<uint8_t> bytes = NullLevels(INT32_MAX, INT32_MAX);
  ASSERT_LT(bytes.size(), 600u);
  Graph read;
  std::string error;
  ASSERT_TRUE(NrbfReader::Read(bytes, read, error)) << error;
  const Object* array = nullptr;
  for (int32_t id = 1; id < 10 && !array; ++id)
    if (read.Find(id) && read.Find(id)->kind == Object::Kind::Array) array = read.Find(id);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array->length, INT32_MAX);
  EXPECT_EQ(std::vector<Value>(array->values.begin(), array->values.end()),
            std::vector<Value>{Value::Nulls(INT32_MAX)});

  const int32_t most = Korvel::RecordListMapping::kMaxEntries;
  struct Case {
    int32_t length, size;
    bool loads;
  };
  for (const Case& c : {Case{INT32_MAX, INT32_MAX, false}, Case{most + 1, most + 1, false}, Case{most, most, true},
                        Case{INT32_MAX, most, true}}) {
    engine::log::Capture log;
    ASSERT_TRUE(NrbfReader::Read(NullLevels(c.length, c.size), read, error)) << error;
    Korvel::PlayerData p;
    error.clear();
    EXPECT_EQ(Korvel::PlayerDataGraph::FromGraph(read, p, error), c.loads) << c.size;
    if (c.loads) {
      EXPECT_EQ(p.levelDatas.size(), size_t(most));
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::to_string(most) + " entries are null"));
    } else {
      EXPECT_NE(error.find("levelDatas: _size " + std::to_string(c.size) +
                           " is more entries than such a list may hold (" + std::to_string(most) + ")"),
                std::string::npos)
          << error;
    }
  }
}

// Many libraries and objects with scattered ids are found by hashing, not by scanning, and a
// repeated id is still caught.
TEST(NrbfHostileInputTest, ManyLibrariesAndScatteredIdsReadBack) {
  StreamBytes s = Header();
  const int kCount = 100000;
  auto idOf = [](int i) { return int32_t((uint32_t(i) * 2654435761u) | 1u) & 0x7FFFFFFF; };
  for (int i = 0; i < kCount; ++i) s.Library(idOf(i), "L");
  s.Rec(RT::ArraySingleString).I32(1).I32(kCount);
  for (int i = 0; i < kCount; ++i) s.String(-idOf(i), "s");
  Graph g;
  std::string error;
  ASSERT_TRUE(NrbfReader::Read(s.End().bytes, g, error)) << error;
  EXPECT_EQ(g.Libraries().size(), size_t(kCount));
  for (int i = 0; i < kCount; i += 997) {
    ASSERT_NE(g.FindLibrary(idOf(i)), nullptr) << i;
    ASSERT_NE(g.Find(-idOf(i)), nullptr) << i;
    EXPECT_EQ(g.Find(-idOf(i))->data, "s");
  }
  EXPECT_EQ(g.FindLibrary(2), nullptr);

  StreamBytes twice = Header();
  twice.Library(idOf(5), "a").Library(idOf(7), "b").Library(idOf(5), "c");
  EXPECT_FALSE(NrbfReader::Read(twice.String(1, "x").End().bytes, g, error));
  EXPECT_NE(error.find("library id " + std::to_string(idOf(5)) + " used twice"), std::string::npos) << error;
}

// Text from the file goes into messages printable: no control byte reaches a terminal.
TEST(NrbfHostileInputTest, FileTextInMessagesIsPrintable) {
  StreamBytes s = Header();
  s.Rec(RT::SystemClassWithMembers).ClassInfo(1, "Evil\x1B[2J\x07\xFF\xC3\xA9\n", {});
  Graph g;
  std::string error;
  ASSERT_TRUE(NrbfReader::Read(s.End().bytes, g, error)) << error;
  Korvel::PlayerData p;
  EXPECT_FALSE(Korvel::PlayerDataGraph::FromGraph(g, p, error));
  EXPECT_EQ(error, "the stream's root is Evil\\x1B[2J\\x07\\xFF\xC3\xA9\\x0A, not Korvel.PlayerData");
  EXPECT_EQ(Printable(std::string(500, 'a')).size(), 123u);  // 120 bytes and "..."
}

// Inputs the fuzzer found faults with (fuzz/run save), kept here: each now reads, maps and
// dumps cleanly, and what the dump prints is valid UTF-8.
TEST(NrbfHostileInputTest, FuzzFindingsStayFixed) {
  const fs::path folder = fs::path(KORVEL_SOURCE_DIR) / "tests/persistence/fuzz-findings";
  size_t seen = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::vector<uint8_t> bytes = testing_support::ReadBytes(entry.path());
    Exercise(bytes);
    for (bool meta : {false, true}) {
      std::string text, error;
      std::vector<std::string> notes;
      if (!Korvel::SaveFileDump::Dump(bytes, meta, text, notes, error)) {
        EXPECT_FALSE(error.empty());
        continue;
      }
      EXPECT_EQ(engine::ui::EncodeUtf8(engine::ui::DecodeUtf8(text)), text) << "the dump is not valid UTF-8";
    }
    ++seen;
  }
  EXPECT_GE(seen, 2u);
}
