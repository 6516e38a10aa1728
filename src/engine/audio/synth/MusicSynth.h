#pragma once
// MusicSynth: a seamless loop of mono float samples from a music recipe: a pad holding each
// bar's chord, a bass, an arpeggio, a melody drawn from the seed, and (when given a gain) soft
// drums. The form changes every four bars (intro, groove, theme, break, theme again, ...) so
// that a minute-long loop does not drone. Notes that ring past the end wrap round to the start, so the loop has
// no seam. Deterministic for a recipe.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/synth/SynthRecipe.h"

namespace engine::synth {

std::vector<float> RenderMusic(const MusicRecipe& recipe, int sampleRate);

// The same, a few bars at a time, so that a page without threads can make its music between
// frames: Step until done, then Take the samples (what RenderMusic gives).
class MusicRenderer {
 public:
  MusicRenderer(const MusicRecipe& recipe, int sampleRate);
  ~MusicRenderer();
  // Renders up to `bars` more bars; true once every bar is.
  bool Step(int bars);
  bool done() const;
  std::vector<float> Take();
  // The track's length in sample frames, known before it is rendered.
  static size_t Frames(const MusicRecipe& recipe, int sampleRate);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine::synth
