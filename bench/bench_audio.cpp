// Audio mixer cost per frame: playing sources advanced and kept in step with the device, with
// a burst of one-shots (rapid cannon fire) on one of them.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

void BM_MixerFrame(benchmark::State& state) {
  const int n = int(state.range(0));
  Engine e;
  auto loopClip = AudioClip::Silence("loop", 2.0);
  auto shot = AudioClip::Silence("shot", 0.1);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < n; ++i) {
    auto& s = e.CreateGameObject("speaker").AddComponent<AudioSource>();
    s.SetClip(loopClip);
    s.loop = true;
    s.Play();
    sources.push_back(&s);
  }
  int frame = 0;
  for (auto _ : state) {
    sources[0]->PlayOneShot(shot, 0.5f);
    sources[size_t(frame % n)]->volume = float(frame % 10) / 10;  // one change a frame reaches the device
    e.Frame(1.0f / 60);
    ++frame;
  }
  state.counters["ns_per_source"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixerFrame)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace
