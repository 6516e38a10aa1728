/*
 * Turns a parsed catalog into a queue of jobs, one for each clip created, and works through it
 * from nextJob_ onwards. LoadText builds the clips and the queue; StepNext then advances the front
 * job, driven either by MakeSome on the caller's thread or by the loop in MakeInBackground, and
 * Finish announces the end through ready_. The queue has one consumer at a time: while worker_ is
 * joinable MakeSome leaves it alone, and LoadText joins the worker before it replaces anything.
 * Lookups read maps that the worker does not alter, so they work before the samples exist.
 */
#include "engine/audio/synth/SoundBank.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/audio/synth/MusicSynth.h"
#include "engine/audio/synth/SoundSynth.h"
#include "engine/io/SafeFile.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Bump when the synthesiser's sound changes, so old cached tracks are not used.
constexpr uint32_t kSynthVersion = 5;
// Bars of music rendered per step: a few milliseconds in a browser.
constexpr int kBarsPerStep = 1;

// Taken from the steady clock, so that setting the system time neither stretches nor cuts short a
// MakeSome slice.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Hashes byte by byte into 64 bits; the multiplication may wrap, which is defined for unsigned
// integers. The result names cache files, so a change here leaves those already written unused.
uint64_t Fnv(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Holds every field of the recipe besides the version and rate, so that changing one leads to
// another cache file. A new recipe field must be added here too, or a track cached before it
// changed would still match. The spaces keep neighbours apart: 12 and 3 must not read like 1 and
// 23.
std::string RecipeKey(const synth::MusicRecipe& m, int sampleRate) {
  std::ostringstream s;
  s << kSynthVersion << ' ' << sampleRate << ' ' << m.bpm << ' ' << m.bars << ' ' << m.root << ' ' << m.scale << ' '
    << m.pad << ' ' << m.arp << ' ' << m.lead << ' ' << m.bass << ' ' << m.drums << ' ' << m.seed;
  for (int c : m.chords) s << ' ' << c;
  return s.str();
}

}  // namespace

SoundBank::SoundBank() = default;

// The worker uses this object's members, and destroying a std::thread that is still joinable ends
// the program, so it is joined first.
SoundBank::~SoundBank() { StopBackground(); }

void SoundBank::StopBackground() {
  if (!worker_.joinable()) return;
  // The worker stops between two steps (a sound, or a few bars): a few milliseconds at most.
  stop_ = true;
  worker_.join();
}

bool SoundBank::Load(const std::filesystem::path& catalog, std::optional<std::filesystem::path> cacheFolder,
                     Making making) {
  std::ifstream in(catalog, std::ios::binary);
  if (!in) {
    log::Error("cannot read the sound catalog ", catalog.string());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), catalog.string(), std::move(cacheFolder), making);
}

bool SoundBank::LoadText(const std::string& text, const std::string& source,
                         std::optional<std::filesystem::path> cacheFolder, Making making) {
  // The worker reads jobs_ and catalog_, which are both replaced below.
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
  cacheFolder_ = std::move(cacheFolder);

  // Every clip exists from now on, with its length; its samples come with its job.
  sounds_.clear();
  music_.clear();
  jobs_.clear();
  nextJob_ = 0;
  cachedTracks_ = 0;
  stop_ = false;
  const int rate = catalog_.sampleRate;
  for (const auto& [name, recipe] : catalog_.sounds) {
    std::vector<AudioClipPtr>& clips = sounds_[name];
    const size_t frames = synth::SoundFrames(recipe, rate);
    for (int v = 0; v < recipe.variants; ++v) {
      // With three variants a sound "shot" gets the clips shot#1 to shot#3; a single variant keeps
      // the bare name.
      auto clip =
          AudioClip::CreateLater(recipe.variants > 1 ? name + "#" + std::to_string(v + 1) : name, frames, 1, rate);
      clips.push_back(clip);
      // The job points at the recipe inside catalog_. Map entries do not move, so the pointer
      // holds until the next load replaces the catalog, and that load clears the jobs before any
      // is stepped.
      if (clip) jobs_.push_back({name, clip, &recipe, v, nullptr, nullptr});
    }
  }
  for (const auto& [name, recipe] : catalog_.music) {
    const int musicRate = catalog_.MusicRate();
    auto clip = AudioClip::CreateLater(name, synth::MusicRenderer::Frames(recipe, musicRate), 1, musicRate);
    music_[name] = clip;
    if (clip) jobs_.push_back({name, clip, nullptr, 0, &recipe, nullptr});
  }
  ready_ = false;
  if (jobs_.empty()) Finish();
  // A billion seconds is as good as no limit, so this returns once the queue is empty.
  if (making == Making::Now) MakeSome(1e9);
  return true;
}

void SoundBank::Prefer(const std::vector<std::string>& names) {
  // Stable: what is not named keeps the catalog's order, after what is.
  auto rank = [&](const Job& j) {
    // For the names {"b", "a"}, jobs called b rank 0, a rank 1 and the rest 2. Variants of one
    // sound share a name, so they stay together.
    auto it = std::find(names.begin(), names.end(), j.name);
    return it == names.end() ? names.size() : size_t(it - names.begin());
  };
  // Sorting starts at nextJob_, since the jobs before it are finished and must stay behind the
  // index.
  std::stable_sort(jobs_.begin() + std::ptrdiff_t(nextJob_), jobs_.end(),
                   [&](const Job& a, const Job& b) { return rank(a) < rank(b); });
}

bool SoundBank::StepNext() {
  if (nextJob_ == jobs_.size()) return false;
  Job& job = jobs_[nextJob_];
  // An unfinished track stays at the front, so the next call carries on with it. Finished jobs
  // remain in jobs_, hence the reset: it frees the renderer now rather than at the next load.
  if (Step(job)) {
    job.renderer.reset();
    ++nextJob_;
  }
  return true;
}

bool SoundBank::MakeSome(double seconds) {
  // A thread stays joinable after its function has returned, until it is joined, so this also
  // holds once the worker is done.
  if (worker_.joinable()) return ready();  // the thread makes them
  const double until = SteadySeconds() + seconds;
  // The step comes before the clock check: a budget of 0 still makes one step, and a long step may
  // overrun.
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
    // Not reached with jobs left when stop_ ended the loop, so a half-made bank does not report
    // ready.
    if (nextJob_ == jobs_.size()) Finish();
  });
#endif
}

bool SoundBank::Step(Job& job) {
  if (job.sound) {
    job.clip->Fill(synth::RenderSound(*job.sound, job.variant, catalog_.sampleRate));
    return true;
  }
  // The cache is tried only before a track's first step; an existing renderer means that the track
  // is already under way.
  if (!job.renderer) {
    if (ReadCachedMusic(job)) return true;
    job.renderer = std::make_unique<synth::MusicRenderer>(*job.music, catalog_.MusicRate());
  }
  if (!job.renderer->Step(kBarsPerStep)) return false;
  const std::vector<float> samples = job.renderer->Take();
  job.clip->Fill(samples);
  CacheMusic(job, samples);
  return true;
}

std::filesystem::path SoundBank::CacheFile(const std::string& name, const synth::MusicRecipe& recipe) const {
  // Sixteen hex digits and the terminating zero.
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(Fnv(RecipeKey(recipe, catalog_.MusicRate()))));
  return *cacheFolder_ / ("music-" + name + "-" + hash + ".pcm");
}

bool SoundBank::ReadCachedMusic(Job& job) {
  if (!cacheFolder_) return false;
  const std::filesystem::path file = CacheFile(job.name, *job.music);
  std::vector<uint8_t> bytes;
  std::string error;
  // The file holds bare 16-bit samples with no header, so its length is checked against the clip:
  // 1000 frames need exactly 2000 bytes.
  const size_t expected = job.clip->frameCount() * sizeof(int16_t);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) || !io::SafeFile::Read(file, bytes, error) || bytes.size() != expected)
    return false;  // none yet, or damaged (the wrong size): it is made again
  std::vector<int16_t> pcm(bytes.size() / 2);
  std::memcpy(pcm.data(), bytes.data(), bytes.size());
  job.clip->Fill(std::move(pcm));
  ++cachedTracks_;
  return true;
}

void SoundBank::CacheMusic(const Job& job, const std::vector<float>& samples) {
  if (!cacheFolder_) return;
  std::vector<uint8_t> bytes(samples.size() * 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    const int16_t s = AudioClip::ToPcm(samples[i]);
    std::memcpy(&bytes[i * 2], &s, 2);
  }
  std::error_code ec;
  // The error code overload does not throw, and its result is not looked at: the write below
  // reports its own failure.
  std::filesystem::create_directories(*cacheFolder_, ec);
  std::string error;
  // Without a cache the track is made again next time: worth a warning, not a failure.
  if (!io::SafeFile::Write(CacheFile(job.name, *job.music), bytes, error))
    log::Warning("cannot cache the music \"", job.name, "\": ", error);
}

void SoundBank::Finish() {
  size_t clips = 0;
  for (const auto& [name, variants] : sounds_) clips += variants.size();
  const double ms = (SteadySeconds() - startedAt_) * 1000;
  log::Info("sounds: ", sounds_.size(), " sounds (", clips, " clips) and ", music_.size(), " music tracks (",
            cachedTracks_.load(), " from the cache) ready in ", int(ms + 0.5), " ms");
#if defined(__GLIBC__)
  // The synthesis's scratch buffers (a whole track in floats) go back to the system rather than
  // staying in the allocator's pools for the rest of the run.
  malloc_trim(0);
#endif
  // This comes last: a thread that sees true through the acquire load in ready() also sees the
  // writes made before it, such as the final cachedTracks_.
  ready_.store(true, std::memory_order_release);
}

AudioClipPtr SoundBank::Clip(const std::string& name) const {
  const std::vector<AudioClipPtr>& v = Variants(name);
  return v.empty() ? nullptr : v.front();
}

const std::vector<AudioClipPtr>& SoundBank::Variants(const std::string& name) const {
  // Static, so that the returned reference outlives the call.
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
