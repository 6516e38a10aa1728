#pragma once
// MusicSynth: a seamless loop of stereo music from a music recipe: a pad holding each bar's chord,
// a bass, an arpeggio, a melody drawn from the seed, and (when given a gain) soft drums. The form
// changes every four bars (intro, groove, theme, break, theme again, ...) so that a minute-long
// loop does not drone. Deterministic for a recipe.
//
// The recipe is first written out as a score (every note with its start, length and sound,
// which takes microseconds), and the samples are made from the score as they are played, a
// buffer at a time (MusicStream): a track costs its score in memory, not a minute of samples.
// The loop is periodic: notes that ring past the end are heard again over the start, so going
// round has no seam, and a stream opened at any frame gives exactly what the whole loop has
// there.
//
// The authored gains set the level (the mix is not scaled afterwards); a stream whose sum goes
// past full scale is clipped there and says so once in the log.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/SynthRecipe.h"

namespace engine::synth {

// The music is stereo: interleaved left, right.
constexpr size_t kMusicChannels = 2;

class MusicScore {
 public:
  MusicScore(const MusicRecipe& recipe, int sampleRate);

  // The loop's length in sample frames.
  size_t frames() const { return frames_; }
  int sampleRate() const { return sampleRate_; }
  size_t noteCount() const { return notes_.size(); }

  enum class Kind : uint8_t { Tone, Noise, Kick };
  // One note as the synthesiser plays it: where it starts in the loop, how many frames it
  // lasts, and its sound's constants (per sample, ready to use).
  struct Note {
    Kind kind = Kind::Tone;
    size_t start = 0, count = 0;
    uint32_t order = 0;                             // the order it was written in: the order notes are summed in
    float left = 0.70710678f, right = 0.70710678f;  // its gains in the two channels
    // Tone: up to four sine partials.
    int partials = 0;
    float steps[4] = {0, 0, 0, 0}, weights[4] = {0, 0, 0, 0};
    size_t attackEnd = 0, releaseLength = 0;
    // fall: the envelope's factor per sample (every kind); gain: the start level (Noise, Kick);
    // filter, high, seed: the noise's one-pole coefficient, whether its high part is kept, its
    // generator's start; pitchFall: the kick's pitch sweep per sample.
    float fall = 1, filter = 0, gain = 0, pitchFall = 1;
    bool high = false;
    uint32_t seed = 0;
    size_t tail = 0;  // drums: the fade at their end
  };
  const std::vector<Note>& notes() const { return notes_; }  // by start (ties in the order written)

 private:
  std::vector<Note> notes_;
  size_t frames_ = 0;
  int sampleRate_ = 0;
};

// The loop's samples from a frame on, in order, going round at the end.
class MusicStream {
 public:
  MusicStream(std::shared_ptr<const MusicScore> score, size_t firstFrame);
  // Writes the next out.size() / kMusicChannels frames (interleaved).
  void Render(std::span<float> out);
  // Where the stream is in the loop.
  size_t position() const { return position_; }

 private:
  struct Voice {
    size_t note;      // index in the score
    int64_t begin;    // the stream frame of the note's first sample (before 0 for the lap before)
    size_t done = 0;  // samples of it made so far
    float phases[4] = {0, 0, 0, 0};
    float env = 1;     // decay (Tone) or level (Noise, Kick)
    float low = 0;     // Noise: the filter's state
    float sweep = 90;  // Kick: the pitch still to fall
    uint32_t seed = 0;
  };
  void Start(size_t note, int64_t begin);
  // Adds samples [from, to) of the voice's note to out, which holds the note's sample `from`
  // at out[0], moving the voice on.
  void Play(Voice& v, float* out, size_t from, size_t to) const;
  // Moves the voice on by `samples` without making them.
  void Wind(Voice& v, size_t samples) const;
  void RenderRun(float* out, size_t count);  // within one lap

  std::shared_ptr<const MusicScore> score_;
  std::vector<Voice> voices_;  // in the order the notes were written: the whole loop's sum order
  size_t position_ = 0;        // in the loop
  int64_t lapStart_ = 0;       // the stream frame where the current lap began
  size_t nextNote_ = 0;        // the next note to start in this lap
};

// The whole loop at once, interleaved (tools and tests; the game streams it).
std::vector<float> RenderMusic(const MusicRecipe& recipe, int sampleRate);

// A streamed clip of the track (see AudioClip): each play opens its own stream on one shared score.
AudioClipPtr MusicClip(std::string name, const MusicRecipe& recipe, int sampleRate);

}  // namespace engine::synth
