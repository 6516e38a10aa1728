#pragma once
// AudioClip: a sound held in memory as 16-bit PCM, mono or stereo (interleaved left, right).
// Clips are made by code (the sound synthesiser, tests) and shared between sources.
//
// A clip may be made before its sound is (CreateLater): its length is known at once, its
// samples come later, once, from the thread that makes them (Fill). Until then it is not
// ready(): it has no samples, and a source playing it keeps its time but is silent; from the
// moment it is ready the source is heard from wherever its time has got to.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // A clip of `samples` (interleaved when stereo), kept as 16-bit (values outside -1..1 are
  // clipped). Null, with an error logged, when the channel count is not 1 or 2, the frequency
  // is not positive, or the samples do not fill whole frames.
  static std::shared_ptr<const AudioClip> Create(std::string name, const std::vector<float>& samples, int channels,
                                                 int frequency);
  // A clip of `frames` frames whose samples Fill gives later. Null as above.
  static std::shared_ptr<AudioClip> CreateLater(std::string name, size_t frames, int channels, int frequency);
  // `seconds` of silence: handy for tests and placeholders.
  static std::shared_ptr<const AudioClip> Silence(std::string name, double seconds, int frequency = 22050);

  // Gives a CreateLater clip its samples: exactly frameCount() * channels() of them, once.
  // False (with an error logged) for the wrong count or a clip that is already ready.
  bool Fill(std::vector<int16_t> pcm);
  bool Fill(const std::vector<float>& samples);
  static int16_t ToPcm(float sample);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }  // sample frames per second
  size_t frameCount() const { return frames_; }
  double length() const { return double(frames_) / frequency_; }  // seconds
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // The samples; empty while the clip is not ready.
  std::span<const int16_t> samples() const {
    return ready() ? std::span<const int16_t>(pcm_) : std::span<const int16_t>();
  }

 private:
  AudioClip(std::string name, size_t frames, int channels, int frequency)
      : name_(std::move(name)), frames_(frames), channels_(channels), frequency_(frequency) {}
  static bool Valid(const std::string& name, size_t samples, int channels, int frequency);

  std::string name_;
  std::vector<int16_t> pcm_;
  size_t frames_;
  int channels_;
  int frequency_;
  std::atomic<bool> ready_{false};  // set after pcm_ is written, read before it is
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
