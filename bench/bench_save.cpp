// Loading and saving the full player record (FullRecord.h) through bytes in memory: goal ≤ 50 µs
// each. bench/save-vs-mono sets the same work against .NET's BinaryFormatter.
#include <benchmark/benchmark.h>

#include "FullRecord.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "persistence/PlayerDataGraph.h"

namespace {
using korvel_bench::FullRecord;

void BM_SavePlayerRecord(benchmark::State& state) {
  const Korvel::PlayerData p = FullRecord();
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> out = engine::serial::NrbfWriter::Write(Korvel::PlayerDataGraph::ToGraph(p));
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = double(bytes);
}

void BM_LoadPlayerRecord(benchmark::State& state) {
  const std::vector<uint8_t> bytes = engine::serial::NrbfWriter::Write(Korvel::PlayerDataGraph::ToGraph(FullRecord()));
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
}  // namespace

BENCHMARK(BM_SavePlayerRecord)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadPlayerRecord)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
