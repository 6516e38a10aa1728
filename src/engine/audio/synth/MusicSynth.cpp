#include "engine/audio/synth/MusicSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/audio/synth/SoundSynth.h"

namespace engine::synth {
namespace {

constexpr int kTable = 4096;

const std::array<float, kTable>& SineTable() {
  static const std::array<float, kTable> table = [] {
    std::array<float, kTable> t{};
    for (int i = 0; i < kTable; ++i) t[size_t(i)] = std::sin(6.28318530718f * float(i) / kTable);
    return t;
  }();
  return table;
}

float MidiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// The loop being written. Every voice writes through Span(), which splits a note that rings
// past the loop's end into the part before and the part wrapped to the start.
class Track {
 public:
  Track(size_t length, int sampleRate) : out_(length, 0.0f), sr_(float(sampleRate)) {}

  // A tone of a few sine partials (harmonic k at weight w[k]), with attack and exponential
  // decay (0 = held), and a short release at its end.
  void Tone(double startSeconds, float seconds, float hz, float gain, float attack, float decay,
            std::initializer_list<float> partials, float detune = 0) {
    const auto& sine = SineTable();
    const size_t count = size_t(seconds * sr_);
    const size_t attackEnd = size_t(attack * sr_), releaseLength = size_t(std::min(0.08f, seconds * 0.3f) * sr_);
    // The decay as a factor per sample: one multiply instead of an exp() per sample.
    const float fall = decay > 0 ? std::exp(-1.0f / (decay * sr_)) : 1.0f;
    float steps[4] = {0, 0, 0, 0}, weights[4] = {0, 0, 0, 0}, phases[4] = {0, 0, 0, 0};
    int n = 0;
    for (float w : partials) {
      if (n == 4) break;
      steps[n] = hz * float(n + 1) * (1.0f + detune) / sr_ * kTable;
      weights[n++] = w * gain;
    }
    float decayEnv = 1;
    Span(startSeconds, count, [&](float* out, size_t from, size_t to) {
      for (size_t i = from; i < to; ++i) {
        float env = decayEnv;
        decayEnv *= fall;
        if (i < attackEnd) env *= float(i) / float(attackEnd);
        if (count - i < releaseLength) env *= float(count - i) / float(releaseLength);
        float v = 0;
        for (int k = 0; k < n; ++k) {
          v += sine[size_t(phases[k])] * weights[k];
          phases[k] += steps[k];
          if (phases[k] >= kTable) phases[k] -= kTable;
        }
        out[i - from] += v * env;
      }
    });
  }

  // A noise burst through a one-pole filter (low-passed, or the high part when `high`).
  void Noise(double startSeconds, float seconds, float gain, float decay, float cutoff, bool high, uint32_t seed) {
    const float a = 1.0f - std::exp(-6.28318530718f * cutoff / sr_);
    const float fall = std::exp(-1.0f / (decay * sr_));
    const size_t count = size_t(seconds * sr_), tail = TailLength();
    float low = 0, env = gain;
    Span(startSeconds, count, [&](float* out, size_t from, size_t to) {
      for (size_t i = from; i < to; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float x = float(int32_t(seed)) / 2147483648.0f;
        low += a * (x - low);
        out[i - from] += (high ? x - low : low) * env * TailFade(count - i, tail);
        env *= fall;
      }
    });
  }

  // A kick: a sine falling quickly in pitch.
  void Kick(double startSeconds, float gain) {
    const auto& sine = SineTable();
    const float pitchFall = std::exp(-1.0f / (0.03f * sr_)), fall = std::exp(-1.0f / (0.1f * sr_));
    const size_t count = size_t(0.3f * sr_), tail = TailLength();
    float phase = 0, sweep = 90.0f, env = gain;
    Span(startSeconds, count, [&](float* out, size_t from, size_t to) {
      for (size_t i = from; i < to; ++i) {
        out[i - from] += sine[size_t(phase)] * env * TailFade(count - i, tail);
        phase += (45.0f + sweep) / sr_ * kTable;
        if (phase >= kTable) phase -= kTable;
        sweep *= pitchFall;
        env *= fall;
      }
    });
  }

  std::vector<float> Take() { return std::move(out_); }

 private:
  // Drums end with a few milliseconds' fade: a sound cut off while still audible clicks.
  size_t TailLength() const { return size_t(0.005f * sr_) + 1; }
  static float TailFade(size_t left, size_t tail) { return left < tail ? float(left) / float(tail) : 1.0f; }

  // Calls write(out, from, to) for the note's samples [from, to) in order, with `out` pointing
  // at where sample `from` lands in the loop.
  template <typename Write>
  void Span(double startSeconds, size_t count, Write&& write) {
    const size_t length = out_.size();
    if (length == 0) return;
    size_t done = 0, at = size_t(startSeconds * sr_) % length;
    while (done < count) {
      const size_t run = std::min(count - done, length - at);
      write(&out_[at], done, done + run);
      done += run;
      at = 0;
    }
  }

  std::vector<float> out_;
  float sr_;
};

}  // namespace

namespace {

// The loop's form, in sections of four bars: how much of each voice plays.
struct Section {
  float pad;  // pad level
  bool bass;  // bass on every bar (otherwise only on the section's last two bars)
  int arp;    // 0 none, 1 eighths, 2 quarters
  bool lead;  // the melody
  bool kick;  // kick and snare (hats play whenever there are drums)
};

// intro → groove → theme → break → theme again (the melody's second half) → ...
constexpr Section kPlan[] = {
    {0.65f, false, 0, false, false},  // intro: pad, the bass comes in
    {0.85f, true, 1, false, true},    // groove
    {0.8f, true, 2, true, true},      // theme
    {1.0f, false, 1, false, false},   // break: pad swells, arpeggio alone
    {0.8f, true, 1, true, true},      // theme again, busier
    {0.85f, true, 2, false, true},    // groove, quarter notes
};

}  // namespace

// A track being rendered: the recipe's fixed choices (scale, phrase) and the place reached.
struct MusicRenderer::State {
  State(const MusicRecipe& recipe, int sampleRate)
      : m(recipe), track(size_t(recipe.Seconds() * sampleRate), sampleRate), rng(recipe.seed * 2654435761u + 1) {
    static const std::array<int, 7> minor{0, 2, 3, 5, 7, 8, 10}, dorian{0, 2, 3, 5, 7, 9, 10},
        major{0, 2, 4, 5, 7, 9, 11};
    scale = m.scale == "major" ? &major : (m.scale == "dorian" ? &dorian : &minor);
    // The melody: a two-bar phrase of scale steps (in eighth notes), drawn once from the seed
    // and answered by a variation, so the theme comes back recognisably every time.
    static const int rhythms[3][6] = {{4, 2, 2, 4, 4, 0}, {2, 2, 4, 2, 2, 4}, {6, 2, 4, 4, 0, 0}};
    int at = 0, step = 0;
    for (int half = 0; half < 2; ++half)
      for (int len : rhythms[(m.seed + uint32_t(half)) % 3]) {
        if (len == 0) break;
        phrase.push_back({at, len, step});
        at += len;
        const int move = int(Next() % 5) - 2;  // -2..2 scale steps
        step = std::clamp(step + (move == 0 ? 1 : move), -2, 5);
      }
  }

  uint32_t Next() {
    rng = rng * 1664525u + 1013904223u;
    return rng >> 8;
  }
  int DegreeNote(int degree) const { return m.root + (*scale)[size_t(degree % 7)] + 12 * (degree / 7); }
  void Bar(int b);

  struct Note {
    int eighth, length, step;
  };
  MusicRecipe m;
  Track track;
  uint32_t rng;
  const std::array<int, 7>* scale = nullptr;
  std::vector<Note> phrase;
  int nextBar = 0;
};

void MusicRenderer::State::Bar(int b) {
  const double beat = 60.0 / m.bpm, bar = 4 * beat;
  // Arpeggio figures over the chord's tones (0-2) and the octave above (3-5).
  static const int figures[4][8] = {
      {0, 1, 2, 3, 2, 1, 0, 1}, {0, 2, 1, 3, 0, 2, 4, 2}, {3, 2, 1, 0, 1, 2, 3, 5}, {0, 1, 2, 1, 3, 2, 4, 3}};
  const double t0 = b * bar;
  const int degree = m.chords[size_t(b) % m.chords.size()];
  const int sectionIndex = b / 4;
  const Section& sec = kPlan[size_t(sectionIndex) % std::size(kPlan)];
  const bool last = b >= m.bars - 2;  // thins out towards the intro the loop starts over with
  const int chord[3] = {DegreeNote(degree), DegreeNote(degree + 2), DegreeNote(degree + 4)};

  // Pad: the chord an octave up, two detuned voices per tone, overlapping the next bar.
  const float pad = m.pad * (last ? 0.7f : sec.pad) / 2;
  for (int note : chord)
    for (float detune : {-0.003f, 0.003f})
      track.Tone(t0, float(bar * 1.15), MidiHz(float(note + 12)), pad, float(bar * 0.35), 0, {1.0f, 0.25f}, detune);

  // Bass: the root on the bar, and on the third beat where the section is busy.
  const float bassHz = MidiHz(float(chord[0] - 12));
  if (sec.bass || b % 4 >= 2) {
    track.Tone(t0, float(beat * 1.9), bassHz, m.bass, 0.01f, float(beat * 1.2), {1.0f, 0.45f, 0.2f});
    if (sec.bass && !last)
      track.Tone(t0 + 2 * beat, float(beat * 1.6), bassHz, m.bass * 0.8f, 0.01f, float(beat), {1.0f, 0.45f, 0.2f});
  }

  // Arpeggio: eighth or quarter notes, a figure per section.
  if (m.arp > 0 && sec.arp > 0 && !last) {
    const int* figure = figures[(sectionIndex + int(m.seed)) % 4];
    for (int step = 0; step < 8; ++step) {
      if (sec.arp == 2 && step % 2 == 1) continue;
      const int idx = figure[step];
      const int note = chord[idx % 3] + 12 * (1 + idx / 3);
      const float accent = step % 4 == 0 ? 1.0f : 0.7f + 0.3f * float(Next() % 100) / 100.0f;
      track.Tone(t0 + step * beat / 2, float(beat * 0.9), MidiHz(float(note)), m.arp * accent, 0.004f, 0.16f,
                 {1.0f, 0.3f, 0.12f});
    }
  }

  // Lead: the phrase over bars 0-1 of the section, its answer (a step higher, ending on the
  // chord) over bars 2-3.
  if (m.lead > 0 && sec.lead && !last && b % 2 == 0) {
    const bool answer = b % 4 == 2;
    for (size_t i = 0; i < phrase.size(); ++i) {
      const Note& n = phrase[i];
      const bool closing = answer && i + 1 == phrase.size();
      const int step = closing ? 0 : n.step + (answer ? 1 : 0);
      const int bassDegree = m.chords[size_t(b + n.eighth / 8) % m.chords.size()];
      const float hz = MidiHz(float(DegreeNote(bassDegree + 7 + step) + 12));
      track.Tone(t0 + n.eighth * beat / 2, float(n.length * beat / 2 * 0.95), hz, m.lead, 0.03f, float(beat * 1.5),
                 {1.0f, 0.5f, 0.15f});
    }
  }

  // Drums: hats on eighths; kick on 1 and 3 and a snare on 2 and 4 in the busy sections; a
  // one-bar break at the end of every second section.
  if (m.drums > 0 && !last && b % 8 != 7 && (sectionIndex > 0 || b % 4 >= 2)) {
    if (sec.kick)
      for (int q = 0; q < 4; ++q) {
        const double at = t0 + q * beat;
        if (q % 2 == 0)
          track.Kick(at, m.drums);
        else
          track.Noise(at, 0.2f, m.drums * 0.45f, 0.06f, 1800, false, Next());
      }
    for (int e = 0; e < 8; ++e)
      track.Noise(t0 + e * beat / 2, 0.05f, m.drums * (e % 2 ? 0.16f : 0.24f), 0.015f, 5000, true, Next());
  }
}

MusicRenderer::MusicRenderer(const MusicRecipe& recipe, int sampleRate)
    : state_(std::make_unique<State>(recipe, sampleRate)) {}
MusicRenderer::~MusicRenderer() = default;

bool MusicRenderer::Step(int bars) {
  for (int i = 0; i < bars && state_->nextBar < state_->m.bars; ++i) state_->Bar(state_->nextBar++);
  return done();
}

bool MusicRenderer::done() const { return state_->nextBar >= state_->m.bars; }

std::vector<float> MusicRenderer::Take() {
  std::vector<float> out = state_->track.Take();
  Normalize(out);
  return out;
}

size_t MusicRenderer::Frames(const MusicRecipe& recipe, int sampleRate) {
  return size_t(recipe.Seconds() * sampleRate);
}

std::vector<float> RenderMusic(const MusicRecipe& m, int sampleRate) {
  MusicRenderer renderer(m, sampleRate);
  renderer.Step(m.bars);
  return renderer.Take();
}

}  // namespace engine::synth
