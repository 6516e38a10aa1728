#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/log/Log.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                                   int frequency) {
  if (channels != 1 && channels != 2) {
    log::Error("audio clip \"", name, "\": ", channels, " channels (only mono and stereo are supported)");
    return nullptr;
  }
  if (frequency <= 0) {
    log::Error("audio clip \"", name, "\": the sample frequency ", frequency, " is not positive");
    return nullptr;
  }
  if (samples.size() % size_t(channels) != 0) {
    log::Error("audio clip \"", name, "\": ", samples.size(), " samples do not make whole stereo frames");
    return nullptr;
  }
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<const AudioClip> AudioClip::Silence(std::string name, double seconds, int frequency) {
  const size_t frames = seconds > 0 ? size_t(std::llround(seconds * frequency)) : 0;
  return Create(std::move(name), std::vector<float>(frames, 0.0f), 1, frequency);
}

}  // namespace engine
