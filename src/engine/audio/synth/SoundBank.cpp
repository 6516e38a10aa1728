#include "engine/audio/synth/SoundBank.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/synth/MusicSynth.h"
#include "engine/audio/synth/SoundSynth.h"
#include "engine/io/SafeFile.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Bump when the synthesiser's sound changes, so old cached tracks are not used.
constexpr uint32_t kSynthVersion = 5;

uint64_t Fnv(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string RecipeKey(const synth::MusicRecipe& m, int sampleRate) {
  std::ostringstream s;
  s << kSynthVersion << ' ' << sampleRate << ' ' << m.bpm << ' ' << m.bars << ' ' << m.root << ' ' << m.scale << ' '
    << m.pad << ' ' << m.arp << ' ' << m.lead << ' ' << m.bass << ' ' << m.drums << ' ' << m.seed;
  for (int c : m.chords) s << ' ' << c;
  return s.str();
}

}  // namespace

bool SoundBank::Load(const std::filesystem::path& catalog, std::optional<std::filesystem::path> cacheFolder) {
  std::ifstream in(catalog, std::ios::binary);
  if (!in) {
    log::Error("cannot read the sound catalog ", catalog.string());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), catalog.string(), std::move(cacheFolder));
}

bool SoundBank::LoadText(const std::string& text, const std::string& source,
                         std::optional<std::filesystem::path> cacheFolder) {
  const auto began = std::chrono::steady_clock::now();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    log::Error("the sound catalog ", source, " is not valid JSON: ", e.what());
    return false;
  }
  std::vector<std::string> problems;
  synth::SoundCatalog cat = synth::ParseSoundCatalog(doc, problems);
  for (const std::string& p : problems) log::Error(source, ": ", p);
  problems_ = int(problems.size());

  sounds_.clear();
  music_.clear();
  cachedTracks_ = 0;
  for (const auto& [name, recipe] : cat.sounds) {
    std::vector<AudioClipPtr>& clips = sounds_[name];
    for (int v = 0; v < recipe.variants; ++v)
      clips.push_back(AudioClip::Create(recipe.variants > 1 ? name + "#" + std::to_string(v + 1) : name,
                                        synth::RenderSound(recipe, v, cat.sampleRate), 1, cat.sampleRate));
  }
  for (const auto& [name, recipe] : cat.music)
    music_[name] = LoadOrRenderMusic(name, recipe, cat.sampleRate, cacheFolder);
  size_t clips = 0;
  for (const auto& [name, variants] : sounds_) clips += variants.size();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  log::Info("sounds: ", sounds_.size(), " sounds (", clips, " clips) and ", music_.size(), " music tracks (",
            cachedTracks_, " from the cache) ready in ", int(ms + 0.5), " ms");
  return true;
}

AudioClipPtr SoundBank::LoadOrRenderMusic(const std::string& name, const synth::MusicRecipe& recipe, int sampleRate,
                                          const std::optional<std::filesystem::path>& cacheFolder) {
  std::filesystem::path file;
  if (cacheFolder) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv(RecipeKey(recipe, sampleRate))));
    file = *cacheFolder / ("music-" + name + "-" + hash + ".pcm");
    std::vector<uint8_t> bytes;
    std::string error;
    const size_t expected = size_t(recipe.Seconds() * sampleRate) * sizeof(int16_t);
    if (std::filesystem::exists(file) && io::SafeFile::Read(file, bytes, error) && bytes.size() == expected) {
      std::vector<float> samples(bytes.size() / 2);
      for (size_t i = 0; i < samples.size(); ++i) {
        int16_t s;
        std::memcpy(&s, &bytes[i * 2], 2);
        samples[i] = float(s) / 32767.0f;
      }
      ++cachedTracks_;
      return AudioClip::Create(name, std::move(samples), 1, sampleRate);
    }
    // A cached file of the wrong size is damaged: it is simply made again below.
  }
  std::vector<float> samples = synth::RenderMusic(recipe, sampleRate);
  if (cacheFolder) {
    std::vector<uint8_t> bytes(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
      const int16_t s = int16_t(std::lround(std::max(-1.0f, std::min(1.0f, samples[i])) * 32767.0f));
      std::memcpy(&bytes[i * 2], &s, 2);
    }
    std::error_code ec;
    std::filesystem::create_directories(*cacheFolder, ec);
    std::string error;
    // Without a cache the track is made again next time: worth a warning, not a failure.
    if (!io::SafeFile::Write(file, bytes, error)) log::Warning("cannot cache the music \"", name, "\": ", error);
  }
  return AudioClip::Create(name, std::move(samples), 1, sampleRate);
}

AudioClipPtr SoundBank::Clip(const std::string& name) const {
  const std::vector<AudioClipPtr>& v = Variants(name);
  return v.empty() ? nullptr : v.front();
}

const std::vector<AudioClipPtr>& SoundBank::Variants(const std::string& name) const {
  static const std::vector<AudioClipPtr> none;
  auto it = sounds_.find(name);
  if (it != sounds_.end()) return it->second;
  log::Warning("no sound named \"", name, "\" in the sound catalog");
  return none;
}

AudioClipPtr SoundBank::Music(const std::string& name) const {
  auto it = music_.find(name);
  if (it != music_.end()) return it->second;
  log::Warning("no music named \"", name, "\" in the sound catalog");
  return nullptr;
}

std::vector<std::string> SoundBank::SoundNames() const {
  std::vector<std::string> out;
  for (const auto& [name, clips] : sounds_) out.push_back(name);
  return out;
}

std::vector<std::string> SoundBank::MusicNames() const {
  std::vector<std::string> out;
  for (const auto& [name, clip] : music_) out.push_back(name);
  return out;
}

}  // namespace engine
