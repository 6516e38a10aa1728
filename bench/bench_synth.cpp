// Sound synthesis at start-up: the whole catalog (content/sounds.json), first with nothing
// cached (every clip and both music loops synthesised), then as later starts find it, with the
// music loops read back from the cache in the data folder. Budget: 300 ms for a start.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/synth/MusicSynth.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

// The source tree is found from this file, so the benchmark runs from any folder.
const std::filesystem::path kCatalog =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "content" / "sounds.json";

void BM_SoundBankUncached(benchmark::State& state) {
  log::SetStderrLevel(LogLevel::Warning);  // the bank's "ready in" line, once per load
  for (auto _ : state) {
    SoundBank bank;
    if (!bank.Load(kCatalog)) state.SkipWithError("the sound catalog does not load");
    benchmark::DoNotOptimize(bank.Music("game"));
  }
}
BENCHMARK(BM_SoundBankUncached)->Unit(benchmark::kMillisecond);

void BM_SoundBankCached(benchmark::State& state) {
  log::SetStderrLevel(LogLevel::Warning);
  const auto cache = std::filesystem::temp_directory_path() / "korvel-bench-synth-cache";
  std::filesystem::remove_all(cache);
  {
    SoundBank warm;
    warm.Load(kCatalog, cache);
  }
  for (auto _ : state) {
    SoundBank bank;
    bank.Load(kCatalog, cache);
    if (bank.cachedTracks() != int(bank.MusicNames().size())) state.SkipWithError("the music was not cached");
  }
  std::filesystem::remove_all(cache);
}
BENCHMARK(BM_SoundBankCached)->Unit(benchmark::kMillisecond);

}  // namespace
