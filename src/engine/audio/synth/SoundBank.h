#pragma once
// SoundBank: every clip of the sound catalog, synthesised from its recipe. Sounds with variants
// keep all of them. Music tracks are streamed clips: a track is written out as its score at once
// and its samples are made as it plays (see MusicSynth), so it is ready from Load on and never
// held whole in memory.
//
// Making the sounds takes a while, so a game does not wait for it:
// Load with Making::Later reads the catalog and creates every clip at once with its length
// but no samples, and the sounds are made afterwards, the Prefer'red ones first (what the first
// scene plays), either on a thread of their own (MakeInBackground, the desktop) or a slice at a
// time between frames (MakeSome, the browser, which has no threads in this build). A clip that
// is played before it is made is silent until it is, and heard from then on where its time has
// got to (see AudioClip). Making::Now makes everything before Load returns (tools, tests).
//
// Problems in the catalog are logged as errors naming the sound and the field; the other
// sounds still load. A name that is not in the catalog logs a warning and gives null.
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/SynthRecipe.h"

namespace engine {

class SoundBank {
 public:
  enum class Making { Now, Later };

  SoundBank();
  ~SoundBank();  // a background making still going is stopped first
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // False (after logging why) when the file cannot be read or is not JSON.
  bool Load(const std::filesystem::path& catalog, Making making = Making::Now);
  // The same from JSON text already in memory.
  bool LoadText(const std::string& text, const std::string& source, Making making = Making::Now);

  // Earlier versions kept whole music tracks in `folder` ("music-NAME-HASH.pcm"): those files
  // are removed, and the folder if that leaves it empty. Nothing else in it is touched.
  static void RemoveOldMusicCache(const std::filesystem::path& folder);

  // These sounds and tracks are made first, in this order (names not in the catalog are
  // ignored). Call before the making starts.
  void Prefer(const std::vector<std::string>& names);
  // Makes sounds for about `seconds` (at least one sound). True once everything is made.
  bool MakeSome(double seconds);
  // Makes the rest on a thread of its own (once; not on a platform without threads).
  void MakeInBackground();
  // Everything made (and the background thread, if any, finished with it).
  bool ready() const { return ready_.load(std::memory_order_acquire); }

  bool Has(const std::string& name) const { return sounds_.count(name) != 0; }
  // The sound's first (or only) clip.
  AudioClipPtr Clip(const std::string& name) const;
  // All variants of a sound (one clip for a single sound; empty for an unknown name).
  const std::vector<AudioClipPtr>& Variants(const std::string& name) const;
  AudioClipPtr Music(const std::string& name) const;

  std::vector<std::string> SoundNames() const;
  std::vector<std::string> MusicNames() const;
  int problemCount() const { return problems_; }

 private:
  // One piece of work: a sound's variant.
  struct Job {
    std::string name;
    std::shared_ptr<AudioClip> clip;
    const synth::SoundRecipe* sound = nullptr;
    int variant = 0;
  };

  bool StepNext();  // makes the next job; false when every job is finished
  void Finish();
  void StopBackground();

  synth::SoundCatalog catalog_;
  std::map<std::string, std::vector<AudioClipPtr>> sounds_;
  std::map<std::string, AudioClipPtr> music_;
  std::vector<Job> jobs_;  // in the order they are made
  size_t nextJob_ = 0;
  int problems_ = 0;
  std::atomic<bool> ready_{true};
  std::atomic<bool> stop_{false};
  std::thread worker_;
  double startedAt_ = 0;  // steady clock, seconds: for the "ready in" line
};

}  // namespace engine
