// Loading and saving a full player record (50 missions, 10 achievements, 5 expeditions,
// 4 corporations) through bytes in memory: goal ≤ 50 µs each.
#include <benchmark/benchmark.h>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "persistence/PlayerDataGraph.h"

namespace {
Korvel::PlayerData FullRecord() {
  Korvel::PlayerData p;
  p.playerName = "Benchmark pilot";
  p.credits = 987654;
  for (int i = 0; i < 50; ++i) p.levelDatas.Add({true, i % 2 == 0, 1000 * i, i % 4});
  for (int i = 0; i < 10; ++i) p.achievementDatas.Add({0, 0.5f * float(i), i % 3 == 0});
  for (int i = 0; i < 5; ++i) p.expeditionDatas.Add({0, true, 60.5f * float(i), 0.25f * float(i), 3600, i});
  for (int i = 0; i < 4; ++i) p.corporationDatas.Add({100 * i});
  return p;
}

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
