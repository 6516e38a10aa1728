// Sound synthesis: the whole catalog (content/sounds.json) at start-up (every effect clip made;
// the music tracks only get their scores: budget 300 ms for a start), and the music as it plays,
// a device buffer (a quarter second) at a time: the cost of a second of each track at 44.1 kHz.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/synth/MusicSynth.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

// The source tree is found from this file, so the benchmark runs from any folder.
const std::filesystem::path kCatalog =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "content" / "sounds.json";

void BM_SoundBank(benchmark::State& state) {
  log::SetStderrLevel(LogLevel::Warning);  // the bank's "ready in" line, once per load
  for (auto _ : state) {
    SoundBank bank;
    if (!bank.Load(kCatalog)) state.SkipWithError("the sound catalog does not load");
    benchmark::DoNotOptimize(bank.Music("game"));
  }
}
BENCHMARK(BM_SoundBank)->Unit(benchmark::kMillisecond);

// One second of music per iteration, in the OpenAL device's quarter-second buffers, going round
// the loop as it plays.
void BM_MusicStreamSecond(benchmark::State& state, const char* track) {
  log::SetStderrLevel(LogLevel::Warning);
  SoundBank bank;
  if (!bank.Load(kCatalog)) state.SkipWithError("the sound catalog does not load");
  AudioClipPtr clip = bank.Music(track);
  if (!clip) return state.SkipWithError("no such track");
  std::unique_ptr<AudioStream> stream = clip->OpenStream(0);
  std::vector<int16_t> buffer(size_t(clip->frequency() / 4));
  for (auto _ : state) {
    for (int i = 0; i < 4; ++i) stream->Read(buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["rate"] = clip->frequency();
}
BENCHMARK_CAPTURE(BM_MusicStreamSecond, menu, "menu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MusicStreamSecond, game, "game")->Unit(benchmark::kMillisecond);

// Opening a stream part-way (a seek, or a track started where it was): the notes then sounding
// are wound on to that frame.
void BM_MusicStreamOpenMidway(benchmark::State& state) {
  log::SetStderrLevel(LogLevel::Warning);
  SoundBank bank;
  if (!bank.Load(kCatalog)) state.SkipWithError("the sound catalog does not load");
  AudioClipPtr clip = bank.Music("menu");
  if (!clip) return state.SkipWithError("no such track");
  for (auto _ : state) benchmark::DoNotOptimize(clip->OpenStream(clip->frameCount() / 2 + 777));
}
BENCHMARK(BM_MusicStreamOpenMidway)->Unit(benchmark::kMillisecond);

}  // namespace
