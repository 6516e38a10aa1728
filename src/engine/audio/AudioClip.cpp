/*
 * Builds clips in three ways: with their samples at once, with samples to be filled in later, or
 * with an opener that makes streams on demand. Each passes the same format check before anything
 * is allocated for the clip, and yields null if it fails. Samples held in memory go through the
 * 16-bit Fill, which stores them before raising the ready flag that readers test.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

bool AudioClip::Valid(const std::string& name, size_t samples, int channels, int frequency) {
  if (channels != 1 && channels != 2) {
    log::Error("audio clip \"", name, "\": ", channels, " channels (only mono and stereo are supported)");
    return false;
  }
  if (frequency <= 0) {
    log::Error("audio clip \"", name, "\": the sample frequency ", frequency, " is not positive");
    return false;
  }
  // The channel check above has to come first: it keeps zero out of this division. Callers with no
  // samples yet pass 0, which always divides evenly.
  if (samples % size_t(channels) != 0) {
    log::Error("audio clip \"", name, "\": ", samples, " samples do not make whole stereo frames");
    return false;
  }
  return true;
}

// Clamping comes before scaling so the result fits 16 bits: -1 gives -32767, and 0.5 gives
// 16383.5, rounded to 16384.
int16_t AudioClip::ToPcm(float sample) { return int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)); }

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, const std::vector<float>& samples, int channels,
                                                   int frequency) {
  if (!Valid(name, samples.size(), channels, frequency)) return nullptr;
  std::shared_ptr<AudioClip> clip(
      new AudioClip(std::move(name), samples.size() / size_t(channels), channels, frequency));
  clip->Fill(samples);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateLater(std::string name, size_t frames, int channels, int frequency) {
  if (!Valid(name, 0, channels, frequency)) return nullptr;
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), frames, channels, frequency));
}

std::shared_ptr<const AudioClip> AudioClip::CreateStreamed(std::string name, size_t frames, int channels, int frequency,
                                                           StreamOpener open) {
  if (!Valid(name, 0, channels, frequency)) return nullptr;
  if (!open) {
    log::Error("audio clip \"", name, "\": a streamed clip needs a way to make its samples");
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), frames, channels, frequency));
  clip->open_ = std::move(open);
  // Ready from the start although pcm_ stays empty, so samples() returns an empty span.
  clip->ready_.store(true, std::memory_order_release);
  return clip;
}

std::unique_ptr<AudioStream> AudioClip::OpenStream(size_t firstFrame) const {
  if (!open_) return nullptr;
  // A start past the end becomes the last frame: 250 in a 100-frame clip opens at 99. The zero
  // test stops frames_ - 1 from wrapping round.
  return open_(frames_ == 0 ? 0 : std::min(firstFrame, frames_ - 1));
}

std::shared_ptr<const AudioClip> AudioClip::Silence(std::string name, double seconds, int frequency) {
  const size_t frames = seconds > 0 ? size_t(std::llround(seconds * frequency)) : 0;
  return Create(std::move(name), std::vector<float>(frames, 0.0f), 1, frequency);
}

bool AudioClip::Fill(std::vector<int16_t> pcm) {
  if (ready() || streamed()) {
    log::Error("audio clip \"", name_, "\" already has its samples");
    return false;
  }
  if (pcm.size() != frames_ * size_t(channels_)) {
    log::Error("audio clip \"", name_, "\": ", pcm.size(), " samples given for ", frames_ * size_t(channels_));
    return false;
  }
  pcm_ = std::move(pcm);
  // The release store pairs with the acquire load in ready(), so a thread that sees true also sees
  // the finished pcm_.
  ready_.store(true, std::memory_order_release);
  return true;
}

bool AudioClip::Fill(const std::vector<float>& samples) {
  std::vector<int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), ToPcm);
  return Fill(std::move(pcm));
}

}  // namespace engine
