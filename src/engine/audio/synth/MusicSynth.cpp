#include "engine/audio/synth/MusicSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/audio/EqualPowerPan.h"
#include "engine/log/Log.h"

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

// A note's sample into frame `at` of interleaved left, right.
inline void Mix(float* out, size_t at, float sample, const MusicScore::Note& n) {
  out[2 * at] += sample * n.left;
  out[2 * at + 1] += sample * n.right;
}

// Drums end with a few milliseconds' fade: a sound cut off while still audible clicks.
float TailFade(size_t left, size_t tail) { return left < tail ? float(left) / float(tail) : 1.0f; }

using Note = MusicScore::Note;
using Kind = MusicScore::Kind;

// Writes notes into the score: each with its start in the loop (a note that begins past the end
// wraps round to the start) and its constants per sample.
class Track {
 public:
  Track(std::vector<Note>& notes, size_t length, int sampleRate)
      : notes_(&notes), length_(length), sr_(float(sampleRate)) {}

  // A tone of a few sine partials (harmonic k at weight w[k]), with attack and exponential
  // decay (0 = held), and a short release at its end.
  void Tone(double startSeconds, float seconds, float hz, float gain, float attack, float decay,
            std::initializer_list<float> partials, float detune = 0, float pan = 0) {
    Note n = At(Kind::Tone, startSeconds, size_t(seconds * sr_), pan);
    n.attackEnd = size_t(attack * sr_);
    n.releaseLength = size_t(std::min(0.08f, seconds * 0.3f) * sr_);
    // The decay as a factor per sample: one multiply instead of an exp() per sample.
    n.fall = decay > 0 ? std::exp(-1.0f / (decay * sr_)) : 1.0f;
    for (float w : partials) {
      if (n.partials == 4) break;
      n.steps[n.partials] = hz * float(n.partials + 1) * (1.0f + detune) / sr_ * kTable;
      n.weights[n.partials++] = w * gain;
    }
    Add(n);
  }

  // A noise burst through a one-pole filter (low-passed, or the high part when `high`).
  void Noise(double startSeconds, float seconds, float gain, float decay, float cutoff, bool high, uint32_t seed,
             float pan = 0) {
    Note n = At(Kind::Noise, startSeconds, size_t(seconds * sr_), pan);
    n.filter = 1.0f - std::exp(-6.28318530718f * cutoff / sr_);
    n.fall = std::exp(-1.0f / (decay * sr_));
    n.gain = gain;
    n.high = high;
    n.seed = seed;
    n.tail = TailLength();
    Add(n);
  }

  // A kick: a sine falling quickly in pitch.
  void Kick(double startSeconds, float gain) {
    Note n = At(Kind::Kick, startSeconds, size_t(0.3f * sr_), 0);
    n.pitchFall = std::exp(-1.0f / (0.03f * sr_));
    n.fall = std::exp(-1.0f / (0.1f * sr_));
    n.gain = gain;
    n.tail = TailLength();
    Add(n);
  }

 private:
  size_t TailLength() const { return size_t(0.005f * sr_) + 1; }
  // `pan` from −1 (left) to 1 (right), at equal power: a note in the middle is as loud as a mono
  // one is when the audio device puts it between two speakers.
  Note At(Kind kind, double startSeconds, size_t count, float pan) const {
    Note n;
    n.kind = kind;
    const PanGains side = EqualPowerPan(pan);
    n.left = side.left;
    n.right = side.right;
    n.start = length_ == 0 ? 0 : size_t(startSeconds * sr_) % length_;
    n.count = count;
    n.order = uint32_t(notes_->size());
    return n;
  }
  void Add(const Note& n) {
    if (length_ > 0 && n.count > 0) notes_->push_back(n);
  }

  std::vector<Note>* notes_;
  size_t length_;
  float sr_;
};

// The stereo picture: bass, melody, kick and snare in the middle; the pad's detuned pair apart,
// the arpeggio's notes left and right in turn, the hats a little to the right.
constexpr float kPadWidth = 0.6f, kArpWidth = 0.35f, kHatPan = 0.3f;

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

// Writes a recipe's score, bar by bar: the recipe's fixed choices (scale, phrase) and its notes.
struct ScoreWriter {
  ScoreWriter(const MusicRecipe& recipe, Track notes) : m(recipe), track(notes), rng(recipe.seed * 2654435761u + 1) {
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
  const MusicRecipe& m;
  Track track;
  uint32_t rng;
  const std::array<int, 7>* scale = nullptr;
  std::vector<Note> phrase;
};

void ScoreWriter::Bar(int b) {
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
    for (float detune : {-0.003f, 0.003f})  // the detuned pair apart: a wide pad
      track.Tone(t0, float(bar * 1.15), MidiHz(float(note + 12)), pad, float(bar * 0.35), 0, {1.0f, 0.25f}, detune,
                 detune < 0 ? -kPadWidth : kPadWidth);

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
                 {1.0f, 0.3f, 0.12f}, 0, step % 2 ? kArpWidth : -kArpWidth);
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
      track.Noise(t0 + e * beat / 2, 0.05f, m.drums * (e % 2 ? 0.16f : 0.24f), 0.015f, 5000, true, Next(), kHatPan);
  }
}

}  // namespace

MusicScore::MusicScore(const MusicRecipe& recipe, int sampleRate)
    : frames_(size_t(recipe.Seconds() * sampleRate)), sampleRate_(sampleRate) {
  ScoreWriter writer(recipe, Track(notes_, frames_, sampleRate));
  for (int b = 0; b < recipe.bars; ++b) writer.Bar(b);
  std::stable_sort(notes_.begin(), notes_.end(), [](const Note& a, const Note& b) { return a.start < b.start; });
}

MusicStream::MusicStream(std::shared_ptr<const MusicScore> score, size_t firstFrame) : score_(std::move(score)) {
  const size_t length = score_->frames();
  if (length == 0) return;
  position_ = firstFrame % length;
  // Every note sounding at the first frame, from this lap or (ringing past the end) the ones
  // before, joins part-way through; the later ones join as the stream reaches them.
  const std::vector<Note>& notes = score_->notes();
  const int64_t at = int64_t(position_), loop = int64_t(length);
  for (size_t i = 0; i < notes.size(); ++i)
    for (int64_t begin = int64_t(notes[i].start); begin + int64_t(notes[i].count) > at; begin -= loop)
      if (begin <= at) Start(i, begin);
  nextNote_ = size_t(
      std::upper_bound(notes.begin(), notes.end(), position_, [](size_t p, const Note& n) { return p < n.start; }) -
      notes.begin());
  // The joined notes are wound on to the first frame (their state depends on all they played).
  for (Voice& v : voices_) Wind(v, size_t(at - v.begin));
}

void MusicStream::Wind(Voice& v, size_t samples) const {
  // What Play does to the voice's state, without the sound: the same steps in the same order,
  // so the note goes on exactly as it would have.
  const Note& n = score_->notes()[v.note];
  switch (n.kind) {
    case Kind::Tone:
      for (size_t i = 0; i < samples; ++i) {
        v.env *= n.fall;
        for (int k = 0; k < n.partials; ++k) {
          v.phases[k] += n.steps[k];
          if (v.phases[k] >= kTable) v.phases[k] -= kTable;
        }
      }
      break;
    case Kind::Noise:
      for (size_t i = 0; i < samples; ++i) {
        v.seed = v.seed * 1664525u + 1013904223u;
        v.low += n.filter * (float(int32_t(v.seed)) / 2147483648.0f - v.low);
        v.env *= n.fall;
      }
      break;
    case Kind::Kick: {
      const float sr = float(score_->sampleRate());
      for (size_t i = 0; i < samples; ++i) {
        v.phases[0] += (45.0f + v.sweep) / sr * kTable;
        if (v.phases[0] >= kTable) v.phases[0] -= kTable;
        v.sweep *= n.pitchFall;
        v.env *= n.fall;
      }
      break;
    }
  }
  v.done += samples;
}

void MusicStream::Start(size_t note, int64_t begin) {
  const Note& n = score_->notes()[note];
  Voice v;
  v.note = note;
  v.begin = begin;
  v.env = n.kind == Kind::Tone ? 1.0f : n.gain;
  v.seed = n.seed;
  auto later = [&](const Voice& a) {
    const Note& m = score_->notes()[a.note];
    return m.order > n.order || (m.order == n.order && a.begin > begin);
  };
  voices_.insert(std::find_if(voices_.begin(), voices_.end(), later), v);
}

void MusicStream::Play(Voice& v, float* out, size_t from, size_t to) const {
  const Note& n = score_->notes()[v.note];
  const auto& sine = SineTable();
  const size_t count = n.count;
  switch (n.kind) {
    case Kind::Tone:
      for (size_t i = from; i < to; ++i) {
        float env = v.env;
        v.env *= n.fall;
        if (i < n.attackEnd) env *= float(i) / float(n.attackEnd);
        if (count - i < n.releaseLength) env *= float(count - i) / float(n.releaseLength);
        float s = 0;
        for (int k = 0; k < n.partials; ++k) {
          s += sine[size_t(v.phases[k])] * n.weights[k];
          v.phases[k] += n.steps[k];
          if (v.phases[k] >= kTable) v.phases[k] -= kTable;
        }
        Mix(out, i - from, s * env, n);
      }
      break;
    case Kind::Noise:
      for (size_t i = from; i < to; ++i) {
        v.seed = v.seed * 1664525u + 1013904223u;
        const float x = float(int32_t(v.seed)) / 2147483648.0f;
        v.low += n.filter * (x - v.low);
        Mix(out, i - from, (n.high ? x - v.low : v.low) * v.env * TailFade(count - i, n.tail), n);
        v.env *= n.fall;
      }
      break;
    case Kind::Kick: {
      const float sr = float(score_->sampleRate());  // the pitch follows the sweep, sample by sample
      for (size_t i = from; i < to; ++i) {
        Mix(out, i - from, sine[size_t(v.phases[0])] * v.env * TailFade(count - i, n.tail), n);
        v.phases[0] += (45.0f + v.sweep) / sr * kTable;
        if (v.phases[0] >= kTable) v.phases[0] -= kTable;
        v.sweep *= n.pitchFall;
        v.env *= n.fall;
      }
      break;
    }
  }
  v.done = to;
}

void MusicStream::Render(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  const size_t length = score_->frames();
  if (length == 0) return;
  const size_t frames = out.size() / kMusicChannels;
  for (size_t done = 0; done < frames;) {
    const size_t run = std::min(frames - done, length - position_);
    RenderRun(out.data() + done * kMusicChannels, run);
    done += run;
    position_ += run;
    if (position_ == length) {  // round to the start: the next lap's notes
      position_ = 0;
      lapStart_ += int64_t(length);
      nextNote_ = 0;
    }
  }
}

void MusicStream::RenderRun(float* out, size_t count) {
  const std::vector<Note>& notes = score_->notes();
  for (; nextNote_ < notes.size() && notes[nextNote_].start < position_ + count; ++nextNote_)
    Start(nextNote_, lapStart_ + int64_t(notes[nextNote_].start));
  const int64_t at = lapStart_ + int64_t(position_), end = at + int64_t(count);
  for (Voice& v : voices_) {
    const int64_t first = std::max(at, v.begin + int64_t(v.done));
    const int64_t last = std::min(end, v.begin + int64_t(notes[v.note].count));
    if (last > first) Play(v, out + (first - at) * int64_t(kMusicChannels), v.done, v.done + size_t(last - first));
  }
  std::erase_if(voices_, [&](const Voice& v) { return v.done >= notes[v.note].count; });
}

namespace {

// A streamed clip's stream: the music as 16-bit samples.
class MusicPcmStream final : public AudioStream {
 public:
  MusicPcmStream(std::shared_ptr<const MusicScore> score, size_t firstFrame, std::string name)
      : music_(std::move(score), firstFrame), name_(std::move(name)) {}

  void Read(std::span<int16_t> out) override {
    floats_.resize(out.size());
    music_.Render(floats_);
    bool clipped = false;
    for (size_t i = 0; i < out.size(); ++i) {
      clipped |= std::fabs(floats_[i]) > 1.0f;
      out[i] = AudioClip::ToPcm(floats_[i]);
    }
    if (clipped && !warned_) {
      log::Warning("the music \"", name_, "\" is louder than full scale and clips: lower its gains");
      warned_ = true;
    }
  }

 private:
  MusicStream music_;
  std::string name_;
  std::vector<float> floats_;
  bool warned_ = false;
};

}  // namespace

std::vector<float> RenderMusic(const MusicRecipe& recipe, int sampleRate) {
  auto score = std::make_shared<const MusicScore>(recipe, sampleRate);
  std::vector<float> out(score->frames() * kMusicChannels);
  MusicStream(score, 0).Render(out);
  return out;
}

AudioClipPtr MusicClip(std::string name, const MusicRecipe& recipe, int sampleRate) {
  auto score = std::make_shared<const MusicScore>(recipe, sampleRate);
  const size_t frames = score->frames();
  return AudioClip::CreateStreamed(name, frames, int(kMusicChannels), sampleRate, [score, name](size_t firstFrame) {
    return std::make_unique<MusicPcmStream>(score, firstFrame, name);
  });
}

}  // namespace engine::synth
