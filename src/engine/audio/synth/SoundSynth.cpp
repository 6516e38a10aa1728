/*
 * Builds a sound by adding its layers into one buffer, whose size SoundFrames fixes beforehand.
 * Each layer runs an oscillator through a low-pass filter and an envelope, carrying phase,
 * frequency and decay from sample to sample. Normalize runs once at the end, on the finished mix,
 * so the balance between layers is kept.
 */
#include "engine/audio/synth/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::synth {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Expects phase in [0, 1) and returns a value from -1 to 1; only Noise ignores the phase and
// advances `noise` instead.
float Oscillator(Wave wave, float phase, uint32_t& noise) {
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw: return 2.0f * phase - 1.0f;
    case Wave::Noise: noise = noise * 1664525u + 1013904223u; return float(int32_t(noise)) / 2147483648.0f;
  }
  return 0;
}

}  // namespace

void Normalize(std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  if (peak > 0.95f)
    for (float& s : samples) s *= 0.95f / peak;
}

size_t SoundFrames(const SoundRecipe& recipe, int sampleRate) {
  float total = recipe.length;
  for (const Layer& l : recipe.layers) total = std::max(total, l.start + l.length);
  return size_t(std::ceil(total * float(sampleRate))) + 1;
}

std::vector<float> RenderSound(const SoundRecipe& recipe, int variant, int sampleRate) {
  const float sr = float(sampleRate);
  // Three variants 1.5 semitones apart get -1.5, 0 and +1.5; two get -0.75 and +0.75.
  const float pitch = std::pow(2.0f, (float(variant) - float(recipe.variants - 1) / 2) * recipe.spread / 12.0f);
  std::vector<float> out(SoundFrames(recipe, sampleRate), 0.0f);

  for (size_t li = 0; li < recipe.layers.size(); ++li) {
    const Layer& l = recipe.layers[li];
    uint32_t noise = 0x9E3779B9u * uint32_t(variant + 1) + uint32_t(li) * 7919u;
    const size_t first = size_t(l.start * sr), count = size_t(l.length * sr);
    const float f0 = l.freq * pitch, f1 = (l.to > 0 ? l.to : l.freq) * pitch;
    const float lowpass = l.lowpass > 0 ? 1.0f - std::exp(-kTwoPi * std::min(l.lowpass, sr * 0.45f) / sr) : 1.0f;
    // Sweeps are exponential (even to the ear: equal steps per octave), so both the pitch and
    // the decay advance by a constant factor per sample.
    const float sweep = f0 > 0 && f1 > 0 && count > 0 ? std::pow(f1 / f0, 1.0f / float(count)) : 1.0f;
    // The decay time is how long the level takes to fall to 1/e, about 37%.
    const float fall = l.decay > 0 ? std::exp(-1.0f / (l.decay * sr)) : 1.0f;
    const size_t attackEnd = size_t(l.attack * sr), releaseLength = size_t(l.release * sr);
    float phase = 0, filtered = 0, f = f0, decayEnv = 1;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
      float env = 1;
      if (i < attackEnd) {
        env = float(i) / float(attackEnd);
      } else {
        // The decay starts from 1 where the attack ends, so the level does not jump.
        env = decayEnv;
        decayEnv *= fall;
      }
      // Counted back from the layer's end and multiplied in, so it also fades a decay still
      // sounding. A zero release never divides.
      if (count - i < releaseLength) env *= float(count - i) / float(releaseLength);
      const float x = Oscillator(l.wave, phase, noise);
      filtered += lowpass * (x - filtered);
      out[first + i] += filtered * env * l.gain;
      phase += f / sr;
      // Wrapping keeps the phase in the oscillator's range.
      phase -= std::floor(phase);
      f *= sweep;
    }
  }
  Normalize(out);
  return out;
}

}  // namespace engine::synth
