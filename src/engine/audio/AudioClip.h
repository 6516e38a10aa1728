#pragma once
// AudioClip: a sound held in memory as 16-bit PCM, mono or stereo (interleaved left, right).
// Clips are made by code (the sound synthesiser, tests) and shared between sources.
//
// A clip may be made before its sound is (CreateLater): its length is known at once, its
// samples come later, once, from the thread that makes them (Fill). Until then it is not
// ready(): it has no samples, and a source playing it keeps its time but is silent; from the
// moment it is ready the source is heard from wherever its time has got to.
//
// A clip may also be streamed (CreateStreamed): it holds no samples at all, only a way to make
// them in order from any frame on (an AudioStream), which the audio device opens when it plays
// the clip and reads a buffer at a time. Music is made that way, as it plays, so no whole track
// is ever held in memory; a device that plays nothing (headless) makes nothing.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The samples of a streamed clip, made in order: each Read gives the next frames (interleaved
// when stereo; out.size() is a whole number of frames). After the clip's last frame it goes on
// with its first, as a seamless loop would.
class AudioStream {
 public:
  virtual ~AudioStream() = default;
  virtual void Read(std::span<int16_t> out) = 0;
};

class AudioClip {
 public:
  // A clip of `samples` (interleaved when stereo), kept as 16-bit (values outside -1..1 are
  // clipped). Null, with an error logged, when the channel count is not 1 or 2, the frequency
  // is not positive, or the samples do not fill whole frames.
  static std::shared_ptr<const AudioClip> Create(std::string name, const std::vector<float>& samples, int channels,
                                                 int frequency);
  // A clip of `frames` frames whose samples Fill gives later. Null as above.
  static std::shared_ptr<AudioClip> CreateLater(std::string name, size_t frames, int channels, int frequency);
  // A clip of `frames` frames made as it plays: `open(frame)` gives a stream that starts at that
  // frame (below frames). Null as above, or when there is no `open`.
  using StreamOpener = std::function<std::unique_ptr<AudioStream>(size_t firstFrame)>;
  static std::shared_ptr<const AudioClip> CreateStreamed(std::string name, size_t frames, int channels, int frequency,
                                                         StreamOpener open);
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
  bool streamed() const { return bool(open_); }
  // A stream of a streamed clip's samples from `firstFrame` (kept within the clip); null for a
  // clip held in memory.
  std::unique_ptr<AudioStream> OpenStream(size_t firstFrame) const;
  // The samples; empty while the clip is not ready, and always for a streamed clip.
  std::span<const int16_t> samples() const {
    return ready() ? std::span<const int16_t>(pcm_) : std::span<const int16_t>();
  }

 private:
  AudioClip(std::string name, size_t frames, int channels, int frequency)
      : name_(std::move(name)), frames_(frames), channels_(channels), frequency_(frequency) {}
  static bool Valid(const std::string& name, size_t samples, int channels, int frequency);

  std::string name_;
  std::vector<int16_t> pcm_;
  StreamOpener open_;
  size_t frames_;
  int channels_;
  int frequency_;
  std::atomic<bool> ready_{false};  // set after pcm_ is written, read before it is
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
