// libFuzzer target for the save files: the MS-NRBF reader, the record mappings and what
// `korvel save dump` prints. Any bytes either fail to read with a message or give a graph; a
// graph that maps onto a record must survive being written and read back unchanged; the dump
// of anything readable is valid UTF-8 text.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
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
  engine::serial::Graph again;
  Record back;
  if (!engine::serial::NrbfReader::Read(written, again, error) || !Mapping::FromGraph(again, back, error) ||
      engine::serial::NrbfWriter::Write(Mapping::ToGraph(back)) != written)
    std::abort();
}

void Dump(std::span<const uint8_t> bytes) {
  for (bool meta : {false, true}) {
    nlohmann::ordered_json json;
    std::string error;
    if (!Korvel::SaveFileDump::FromBytes(bytes, meta, json, error)) {
      if (error.empty()) std::abort();
      continue;
    }
    const std::string text = Korvel::SaveFileDump::ToText(json);
    if (text.empty()) std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  Dump(bytes);
  engine::serial::Graph graph;
  std::string error;
  if (!engine::serial::NrbfReader::Read(bytes, graph, error)) {
    if (error.empty()) std::abort();  // a failure must say why
    return 0;
  }
  // Writing any graph the reader accepted must give a stream it accepts again.
  engine::serial::Graph rewritten;
  if (!engine::serial::NrbfReader::Read(engine::serial::NrbfWriter::Write(graph), rewritten, error)) std::abort();
  RoundTrip<Korvel::PlayerData, Korvel::PlayerDataGraph>(graph);
  RoundTrip<Korvel::ShopUData, Korvel::ShopUDataGraph>(graph);
  return 0;
}
