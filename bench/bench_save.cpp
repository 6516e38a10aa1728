// Loading and saving the full player record (FullRecord.h) through bytes in memory: goal ≤ 50 µs
// each. bench/save-vs-mono sets the same work against .NET's BinaryFormatter.
#include <benchmark/benchmark.h>

#include "FullRecord.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "persistence/DataSaver_BinaryFormatter.h"
#include "persistence/PlayerDataGraph.h"

namespace {
using korvel_bench::FullRecord;

void BM_SavePlayerRecord(benchmark::State& state) {
  const Korvel::PlayerData p = FullRecord();
  std::vector<uint8_t> out;  // kept from one save to the next, as the game keeps its buffer
  for (auto _ : state) {
    Korvel::PlayerDataGraph::Write(p, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = double(out.size());
}

// The record's graph and the generic writer: what tools that look into a stream use.
void BM_SavePlayerRecordThroughGraph(benchmark::State& state) {
  const Korvel::PlayerData p = FullRecord();
  for (auto _ : state) {
    std::vector<uint8_t> out = engine::serial::NrbfWriter::Write(Korvel::PlayerDataGraph::ToGraph(p));
    benchmark::DoNotOptimize(out.data());
  }
}

// As the game loads "GameData.gd" once its bytes are read: straight into a new record.
void BM_LoadPlayerRecord(benchmark::State& state) {
  std::vector<uint8_t> bytes;
  Korvel::PlayerDataGraph::Write(FullRecord(), bytes);
  for (auto _ : state) {
    Korvel::PlayerData p;
    std::string error;
    if (Korvel::DataSaver_BinaryFormatter::FromBytes(bytes, p, error) !=
        Korvel::DataSaver_BinaryFormatter::LoadStatus::Loaded)
      state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(p.credits);
  }
}

// Through a new object graph, as a stream in any other layout is read.
void BM_LoadPlayerRecordThroughGraph(benchmark::State& state) {
  std::vector<uint8_t> bytes;
  Korvel::PlayerDataGraph::Write(FullRecord(), bytes);
  for (auto _ : state) {
    engine::serial::Graph graph;
    std::string error;
    Korvel::PlayerData p;
    bool ok =
        engine::serial::NrbfReader::Read(bytes, graph, error) && Korvel::PlayerDataGraph::FromGraph(graph, p, error);
    if (!ok) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(p.credits);
  }
}

// The reader alone, without the mapping onto the record.
void BM_ReadPlayerRecordGraphOnly(benchmark::State& state) {
  std::vector<uint8_t> bytes;
  Korvel::PlayerDataGraph::Write(FullRecord(), bytes);
  for (auto _ : state) {
    engine::serial::Graph graph;
    std::string error;
    benchmark::DoNotOptimize(engine::serial::NrbfReader::Read(bytes, graph, error));
  }
}
}  // namespace

BENCHMARK(BM_SavePlayerRecord)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SavePlayerRecordThroughGraph)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadPlayerRecord)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadPlayerRecordThroughGraph)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadPlayerRecordGraphOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
