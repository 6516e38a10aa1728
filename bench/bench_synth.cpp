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
  std::vector<int16_t> buffer(size_t(clip->frequency() / 4) * size_t(clip->channels()));
  for (auto _ : state) {
    for (int i = 0; i < 4; ++i) stream->Read(buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["rate"] = clip->frequency();
  state.counters["channels"] = clip->channels();
}
BENCHMARK_CAPTURE(BM_MusicStreamSecond, menu, "menu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MusicStreamSecond, game, "game")->Unit(benchmark::kMillisecond);

// A track starting to play, as the OpenAL device starts it: the stream opened at the start or
// part-way (the notes then sounding are wound on to that frame) and its first four buffers
// made, on the main thread, in the frame the music starts.
void BM_MusicStart(benchmark::State& state, const char* track, double where) {
  log::SetStderrLevel(LogLevel::Warning);
  SoundBank bank;
  if (!bank.Load(kCatalog)) state.SkipWithError("the sound catalog does not load");
  AudioClipPtr clip = bank.Music(track);
  if (!clip) return state.SkipWithError("no such track");
  std::vector<int16_t> buffer((size_t(clip->frequency() / 4) + 1) * size_t(clip->channels()));
  for (auto _ : state) {
    std::unique_ptr<AudioStream> stream = clip->OpenStream(size_t(where * double(clip->frameCount())));
    for (int i = 0; i < 4; ++i) stream->Read(buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK_CAPTURE(BM_MusicStart, menu_from_the_start, "menu", 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MusicStart, game_from_the_start, "game", 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MusicStart, menu_from_midway, "menu", 0.5)->Unit(benchmark::kMillisecond);

}  // namespace
