#pragma once
// MusicSynth: a seamless loop of mono float samples from a music recipe: a pad holding each
// bar's chord, a bass, an arpeggio, a melody drawn from the seed, and (when given a gain) soft
// drums. The form changes every four bars (intro, groove, theme, break, theme again, ...) so
// that a minute-long loop does not drone. Notes that ring past the end wrap round to the start, so the loop has
// no seam. Deterministic for a recipe.
#include <vector>

#include "engine/audio/synth/SynthRecipe.h"

namespace engine::synth {

std::vector<float> RenderMusic(const MusicRecipe& recipe, int sampleRate);

}  // namespace engine::synth
