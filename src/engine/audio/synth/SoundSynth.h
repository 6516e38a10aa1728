#pragma once
// SoundSynth: renders a sound recipe into mono float samples. Variants of one recipe differ in
// pitch (spread semitones apart, centred on the authored pitch) and in their noise, so a sound
// heard many times in a row does not repeat itself exactly. Deterministic.
#include <vector>

#include "engine/audio/synth/SynthRecipe.h"

namespace engine::synth {

std::vector<float> RenderSound(const SoundRecipe& recipe, int variant, int sampleRate);
// How many samples RenderSound gives for the recipe (every variant is as long).
size_t SoundFrames(const SoundRecipe& recipe, int sampleRate);

// Keeps peaks within ±0.95 (scaling the whole buffer down when a mix is too hot).
void Normalize(std::vector<float>& samples);

}  // namespace engine::synth
