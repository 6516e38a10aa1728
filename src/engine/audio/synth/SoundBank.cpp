/*
 * Turns a catalog's text into clips and fills the sound clips with samples, one job per variant.
 * LoadText creates the clips and queues the jobs; StepNext then works through the queue, called by
 * MakeSome on the caller's thread or by the worker that MakeInBackground starts, and whichever
 * reaches the end calls Finish. The queue has no lock: MakeSome leaves it alone while worker_ is
 * joinable, and LoadText joins the worker before replacing it.
 */
#include "engine/audio/synth/SoundBank.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/audio/synth/MusicSynth.h"
#include "engine/audio/synth/SoundSynth.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SoundBank::SoundBank() = default;

SoundBank::~SoundBank() { StopBackground(); }

// Also joins a worker that has already run out of jobs: destroying or assigning over a joinable
// std::thread terminates the program.
void SoundBank::StopBackground() {
  if (!worker_.joinable()) return;
  // The worker stops between two steps (a sound, or a few bars): a few milliseconds at most.
  stop_ = true;
  worker_.join();
}

bool SoundBank::Load(const std::filesystem::path& catalog, Making making) {
  std::ifstream in(catalog, std::ios::binary);
  if (!in) {
    log::Error("cannot read the sound catalog ", catalog.string());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), catalog.string(), making);
}

bool SoundBank::LoadText(const std::string& text, const std::string& source, Making making) {
  // The worker reads catalog_ and jobs_, both replaced below, so it has to be gone first.
  StopBackground();
  startedAt_ = SteadySeconds();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    log::Error("the sound catalog ", source, " is not valid JSON: ", e.what());
    return false;
  }
  std::vector<std::string> problems;
  catalog_ = synth::ParseSoundCatalog(doc, problems);
  for (const std::string& p : problems) log::Error(source, ": ", p);
  problems_ = int(problems.size());

  // Every clip exists from now on, with its length; its samples come with its job.
  sounds_.clear();
  music_.clear();
  jobs_.clear();
  nextJob_ = 0;
  stop_ = false;
  const int rate = catalog_.sampleRate;
  for (const auto& [name, recipe] : catalog_.sounds) {
    std::vector<AudioClipPtr>& clips = sounds_[name];
    const size_t frames = synth::SoundFrames(recipe, rate);
    for (int v = 0; v < recipe.variants; ++v) {
      auto clip =
          AudioClip::CreateLater(recipe.variants > 1 ? name + "#" + std::to_string(v + 1) : name, frames, 1, rate);
      // A null clip keeps its place, so index v stays variant v, but gets no job. The job points
      // at the recipe inside catalog_, which must therefore stay unchanged while jobs are left.
      clips.push_back(clip);
      if (clip) jobs_.push_back({name, clip, &recipe, v});
    }
  }
  // A track's score is written now (microseconds); its samples are made as it plays.
  for (const auto& [name, recipe] : catalog_.music) music_[name] = synth::MusicClip(name, recipe, catalog_.MusicRate());
  ready_ = false;
  // Without jobs the bank is ready at once, with no call to MakeSome or MakeInBackground needed.
  if (jobs_.empty()) Finish();
  // 1e9 seconds is over thirty years: in practice only the end of the queue stops this call.
  if (making == Making::Now) MakeSome(1e9);
  return true;
}

void SoundBank::Prefer(const std::vector<std::string>& names) {
  // Stable: what is not named keeps the catalog's order, after what is.
  auto rank = [&](const Job& j) {
    // For names {"b", "a"}, b ranks 0, a ranks 1 and the rest 2. The job's name has no "#2"
    // suffix, so a sound's variants move together.
    auto it = std::find(names.begin(), names.end(), j.name);
    return it == names.end() ? names.size() : size_t(it - names.begin());
  };
  std::stable_sort(jobs_.begin() + std::ptrdiff_t(nextJob_), jobs_.end(),
                   [&](const Job& a, const Job& b) { return rank(a) < rank(b); });
}

bool SoundBank::StepNext() {
  if (nextJob_ == jobs_.size()) return false;
  // The job counts as taken before its samples exist, so other threads must ask ready() rather
  // than compare nextJob_.
  Job& job = jobs_[nextJob_++];
  job.clip->Fill(synth::RenderSound(*job.sound, job.variant, catalog_.sampleRate));
  return true;
}

bool SoundBank::MakeSome(double seconds) {
  if (worker_.joinable()) return ready();  // the thread makes them
  const double until = SteadySeconds() + seconds;
  // The step comes before the clock check, so even zero seconds makes one clip, and a call can
  // overrun by the clip in hand.
  while (StepNext() && SteadySeconds() < until) {
  }
  if (nextJob_ == jobs_.size() && !ready()) Finish();
  return ready();
}

void SoundBank::MakeInBackground() {
  if (worker_.joinable() || ready()) return;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  log::Warning("this build has no threads: the sounds are made between frames (MakeSome)");
#else
  worker_ = std::thread([this] {
    while (!stop_ && StepNext()) {
    }
    // A worker stopped early leaves jobs behind and must not report ready.
    if (nextJob_ == jobs_.size()) Finish();
  });
#endif
}

void SoundBank::RemoveOldMusicCache(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return;
  std::vector<std::filesystem::path> old;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // "music-" NAME "-" 16 hex digits ".pcm"
    const size_t dash = name.rfind('-');
    // "music-a-0123456789abcdef.pcm" has its last dash at 7 and 28 characters, 7 + 21, so it
    // matches. With dash at 5 the only dash is the prefix's own and NAME is absent. The size test
    // comes before the digit test, which relies on it for its range.
    const bool ours = name.starts_with("music-") && name.ends_with(".pcm") && dash != std::string::npos && dash > 5 &&
                      name.size() == dash + 1 + 16 + 4 &&
                      std::all_of(name.begin() + std::ptrdiff_t(dash + 1), name.end() - 4,
                                  [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    if (ours && entry.is_regular_file(ec)) old.push_back(entry.path());
  }
  // Removed after the walk, since changing a folder during iteration leaves it unspecified what
  // the iterator sees.
  for (const auto& file : old) std::filesystem::remove(file, ec);
  if (std::filesystem::is_empty(folder, ec) && !ec) std::filesystem::remove(folder, ec);
}

void SoundBank::Finish() {
  size_t clips = 0;
  for (const auto& [name, variants] : sounds_) clips += variants.size();
  const double ms = (SteadySeconds() - startedAt_) * 1000;
  log::Info("sounds: ", sounds_.size(), " sounds (", clips, " clips) ready in ", int(ms + 0.5), " ms; ", music_.size(),
            " music tracks made as they play");
#if defined(__GLIBC__)
  // The synthesis's scratch buffers (a clip in floats before it is 16-bit) go back to the
  // system rather than staying in the worker thread's allocator pool for the rest of the run.
  malloc_trim(0);
#endif
  // Last, and with release order: a thread that reads true through ready() also sees every sample
  // written before it.
  ready_.store(true, std::memory_order_release);
}

AudioClipPtr SoundBank::Clip(const std::string& name) const {
  const std::vector<AudioClipPtr>& v = Variants(name);
  return v.empty() ? nullptr : v.front();
}

// The reference points into sounds_, or at the static empty list for an unknown name; the next
// successful load invalidates the former.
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
