// The content reader's cost: the same 256 KB of nested arrays at growing depth (flat throughput
// means parsing is linear at any depth it accepts), and how fast too deep a text is refused.
#include <benchmark/benchmark.h>

#include <string>

#include "core/content/StrictJson.h"

namespace {
// Copies of a `depth`-deep array, side by side in one list, up to about `bytes` of text.
std::string Nested(int depth, size_t bytes) {
  const std::string unit = std::string(size_t(depth), '[') + "1" + std::string(size_t(depth), ']');
  std::string text = "[";
  while (text.size() + unit.size() + 2 < bytes) text += unit + ",";
  text += unit + "]";
  return text;
}

void BM_ParseNested(benchmark::State& state) {
  const std::string text = Nested(int(state.range(0)), 256 * 1024);
  for (auto _ : state) {
    Korvel::ContentProblems problems;
    auto doc = Korvel::StrictJson::Parse(text, "bench.json", problems);
    if (!doc) state.SkipWithError("refused");
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseNested)->Arg(4)->Arg(16)->Arg(Korvel::StrictJson::kMaxDepth - 1);

void BM_RefuseTooDeep(benchmark::State& state) {
  const int depth = int(state.range(0));
  const std::string text = std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
  for (auto _ : state) {
    Korvel::ContentProblems problems;
    benchmark::DoNotOptimize(Korvel::StrictJson::Parse(text, "bench.json", problems));
  }
}
BENCHMARK(BM_RefuseTooDeep)->Arg(8000)->Arg(100000)->Arg(1000000);
}  // namespace
