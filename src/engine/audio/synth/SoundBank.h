#pragma once
// SoundBank: every clip of the sound catalog, synthesised once when the catalog loads. Sounds
// with variants keep all of them; music tracks are long loops, so they are kept in a cache
// folder (when given) and read back on later starts while their recipe is unchanged.
//
// Problems in the catalog are logged as errors naming the sound and the field; the other
// sounds still load. A name that is not in the catalog logs a warning and gives null.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/SynthRecipe.h"

namespace engine {

class SoundBank {
 public:
  // False (after logging why) when the file cannot be read or is not JSON.
  bool Load(const std::filesystem::path& catalog, std::optional<std::filesystem::path> cacheFolder = std::nullopt);
  // The same from JSON text already in memory.
  bool LoadText(const std::string& text, const std::string& source,
                std::optional<std::filesystem::path> cacheFolder = std::nullopt);

  bool Has(const std::string& name) const { return sounds_.count(name) != 0; }
  // The sound's first (or only) clip.
  AudioClipPtr Clip(const std::string& name) const;
  // All variants of a sound (one clip for a single sound; empty for an unknown name).
  const std::vector<AudioClipPtr>& Variants(const std::string& name) const;
  AudioClipPtr Music(const std::string& name) const;

  std::vector<std::string> SoundNames() const;
  std::vector<std::string> MusicNames() const;
  int problemCount() const { return problems_; }
  // Music tracks read from the cache on the last load (not synthesised).
  int cachedTracks() const { return cachedTracks_; }

 private:
  AudioClipPtr LoadOrRenderMusic(const std::string& name, const synth::MusicRecipe& recipe, int sampleRate,
                                 const std::optional<std::filesystem::path>& cacheFolder);

  std::map<std::string, std::vector<AudioClipPtr>> sounds_;
  std::map<std::string, AudioClipPtr> music_;
  int problems_ = 0;
  int cachedTracks_ = 0;
};

}  // namespace engine
