// libFuzzer target for the save-file reader: any bytes either fail to read with a message or give
// a graph; a graph that maps onto a record must survive being written and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "persistence/PlayerDataGraph.h"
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
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::serial::Graph graph;
  std::string error;
  if (!engine::serial::NrbfReader::Read(std::span(data, size), graph, error)) {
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
