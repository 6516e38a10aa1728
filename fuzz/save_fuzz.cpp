// libFuzzer target for the save files: the MS-NRBF reader, the record mappings and what
// `korvel save dump` prints. Any bytes either fail to read with a message or give a graph; a
// graph that maps onto a record must survive being written and read back unchanged (and a save
// written straight from the record gives the bytes its graph does); the dump
// of anything readable is valid UTF-8 text; no message carries a control byte from the file. What
// the direct read takes (the layout the game writes) is exactly a stream the writer gives, and
// the graph reads it to the same record.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "engine/ui/Utf8.h"
#include "persistence/PlayerDataGraph.h"
#include "persistence/SaveFileDump.h"
#include "persistence/ShopUDataGraph.h"

namespace {
template <class Record, class Mapping>
void RoundTrip(const engine::serial::Graph& graph) {
  Record record;
  std::string error;
  if (!Mapping::FromGraph(graph, record, error)) return;
  // Compared as bytes: a NaN read from the file is kept bit for bit but never equals itself.
  const std::vector<uint8_t> written = engine::serial::NrbfWriter::Write(Mapping::ToGraph(record));
  std::vector<uint8_t> saved;  // what a save writes, straight from the record: the same bytes
  Mapping::Write(record, saved);
  if (saved != written) std::abort();
  engine::serial::Graph again;
  Record back;
  if (!engine::serial::NrbfReader::Read(written, again, error) || !Mapping::FromGraph(again, back, error) ||
      engine::serial::NrbfWriter::Write(Mapping::ToGraph(back)) != written)
    std::abort();
}

template <class Record, class Mapping>
void DirectRead(std::span<const uint8_t> bytes, const engine::serial::Graph* graph) {
  Record direct;
  if (!Mapping::ReadDirect(bytes, direct)) return;
  std::vector<uint8_t> saved;
  Mapping::Write(direct, saved);
  if (!std::equal(saved.begin(), saved.end(), bytes.begin(), bytes.end())) std::abort();
  Record mapped;
  std::string error;
  if (!graph || !Mapping::FromGraph(*graph, mapped, error)) std::abort();
  std::vector<uint8_t> again;
  Mapping::Write(mapped, again);
  if (again != saved) std::abort();
}

// Messages may quote the file, but never pass a control byte on to a terminal.
void CheckMessage(const std::string& text) {
  if (text.empty()) std::abort();  // a failure must say why
  for (char c : text)
    if (uint8_t(c) < 0x20 || uint8_t(c) == 0x7F) std::abort();
}

// What `korvel save dump` prints: valid UTF-8, with no control character but the line breaks.
void Dump(std::span<const uint8_t> bytes) {
  for (bool meta : {false, true}) {
    std::string text, error;
    std::vector<std::string> notes;
    if (!Korvel::SaveFileDump::Dump(bytes, meta, text, notes, error)) {
      CheckMessage(error);
      continue;
    }
    if (engine::ui::EncodeUtf8(engine::ui::DecodeUtf8(text)) != text) std::abort();
    for (size_t i = 0; i < text.size(); ++i) {
      const auto b = uint8_t(text[i]);
      if ((b < 0x20 && b != '\n') || b == 0x7F) std::abort();
      if (b == 0xC2 && i + 1 < text.size() && uint8_t(text[i + 1]) <= 0x9F) std::abort();  // C1 controls
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  Dump(bytes);
  engine::serial::Graph graph;
  std::string error;
  if (!engine::serial::NrbfReader::Read(bytes, graph, error)) {
    CheckMessage(error);
    DirectRead<Korvel::PlayerData, Korvel::PlayerDataGraph>(bytes, nullptr);
    DirectRead<Korvel::ShopUData, Korvel::ShopUDataGraph>(bytes, nullptr);
    return 0;
  }
  DirectRead<Korvel::PlayerData, Korvel::PlayerDataGraph>(bytes, &graph);
  DirectRead<Korvel::ShopUData, Korvel::ShopUDataGraph>(bytes, &graph);
  // Writing any graph the reader accepted must give a stream it accepts again.
  engine::serial::Graph rewritten;
  if (!engine::serial::NrbfReader::Read(engine::serial::NrbfWriter::Write(graph), rewritten, error)) std::abort();
  RoundTrip<Korvel::PlayerData, Korvel::PlayerDataGraph>(graph);
  RoundTrip<Korvel::ShopUData, Korvel::ShopUDataGraph>(graph);
  return 0;
}
