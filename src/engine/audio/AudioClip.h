#pragma once
// AudioClip: a sound held in memory as float PCM, mono or stereo (interleaved left, right).
// Clips are made by code (the sound synthesiser, tests) and shared between sources.
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // A clip of `samples` (interleaved when stereo). Null, with an error logged, when the channel
  // count is not 1 or 2, the frequency is not positive, or the samples do not fill whole frames.
  static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                                 int frequency);
  // `seconds` of silence: handy for tests and placeholders.
  static std::shared_ptr<const AudioClip> Silence(std::string name, double seconds, int frequency = 22050);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }   // sample frames per second
  size_t frameCount() const { return samples_.size() / size_t(channels_); }
  double length() const { return double(frameCount()) / frequency_; }  // seconds
  std::span<const float> samples() const { return samples_; }

 private:
  AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
      : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

  std::string name_;
  std::vector<float> samples_;
  int channels_;
  int frequency_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
