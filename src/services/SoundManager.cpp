/*
 * Resolves sound names through two lookups and plays the clips on the main source, on a caller's
 * source or on looping sources it creates. Awake builds the lookups and subscribes to the settings
 * events, then Start applies the current settings. Looping sounds go through a handle: launch
 * creates the source, repeated play calls keep it going, and stop fades it out. One fade process
 * serves both the looping sounds and the timed sounds on a caller's source, told apart by a delay
 * and by whether it obeys the shared flag.
 */
#include "services/SoundManager.h"

#include <algorithm>
#include <limits>

#include "core/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "services/AudioSettings.h"

namespace Korvel {

std::map<std::string, int> SoundManager::played_;
engine::Ref<SoundManager> SoundManager::instance_;
const bool SoundManager::reset_ = engine::Engine::RegisterClassReset([] {
  played_.clear();
  instance_.Reset();
});

namespace {
// Index in the upper half, generation in the lower: index 5 with generation 2 gives 21474836482.
// The cast comes before the shift, which would otherwise overflow a 32-bit value. Objects that
// share an index but not a generation get separate keys.
uint64_t Key(const engine::Object& o) { return uint64_t(o.Id().index) << 32 | o.Id().generation; }
}  // namespace

void SoundManager::Awake() {
  if (!ClaimSingleInstance(instance_, *this)) return;
  if (!mainSource) mainSource = &gameObject().AddComponent<engine::AudioSource>();
  soundDic_.clear();
  multiSoundDic_.clear();
  // Both lookups store positions in the authored tables, so the tables must stay unchanged after
  // Awake. With duplicate names, emplace keeps the first.
  for (size_t i = 0; i < clips.size(); ++i) soundDic_.emplace(clips[i].clipName, i);
  for (size_t i = 0; i < multiSoundDatas.size(); ++i) multiSoundDic_.emplace(multiSoundDatas[i].soundName, i);
  customAudioSources_.clear();
  AudioSettings::ToggleSoundEvent.Subscribe(this, [this](bool on) { ToggleAudioSources(on); });
  AudioSettings::SoundVolumeEvent.Subscribe(this, [this](float v) { VolumeAudioSources(v); });
}

void SoundManager::Start() {
  const GameSettings& s = AudioSettings::Current();
  ToggleAudioSources(s.soundOn);
  VolumeAudioSources(s.soundVolume);
}

float SoundManager::SoundVolume() const { return AudioSettings::Current().soundVolume; }
bool SoundManager::SoundOn() const { return AudioSettings::Current().soundOn; }

// Registered sources whose scene has gone are skipped (and dropped: nothing can reach them).
void SoundManager::ToggleAudioSources(bool on) {
  if (mainSource) mainSource->mute = !on;
  for (auto& s : customAudioSources_)
    if (s->Source) s->Source->mute = !on;
}

void SoundManager::VolumeAudioSources(float volume) {
  if (mainSource) mainSource->volume = volume;
  // Each looping source keeps its own base volume: a MainVolume of 0.5 at a settings volume of 0.8
  // gives 0.4.
  for (auto& s : customAudioSources_)
    if (s->Source) s->Source->volume = s->MainVolume * volume;
}

const SoundManager::AudioData* SoundManager::Single(const std::string& name) const {
  auto it = soundDic_.find(name);
  if (it != soundDic_.end()) return &clips[it->second];
  engine::log::Error("SoundManager: no sound named \"", name, "\"");
  return nullptr;
}

const SoundManager::MultiSoundData* SoundManager::Multi(const std::string& name) const {
  auto it = multiSoundDic_.find(name);
  // An entry with an empty variant list counts as not found, so callers can pick from the result
  // without checking its size.
  if (it != multiSoundDic_.end() && !multiSoundDatas[it->second].clips.empty()) return &multiSoundDatas[it->second];
  engine::log::Error("SoundManager: no sound with variants named \"", name, "\"");
  return nullptr;
}

engine::AudioClipPtr SoundManager::RandomVariant(const MultiSoundData& sound) {
  // Needs at least one clip, which Multi guarantees.
  return sound.clips[size_t(engine::Rand().Range(0, int(sound.clips.size())))];
}

void SoundManager::PlaySound(const std::string& soundName, float volume) {
  // Counted before the instance is looked up, so requests count even when nothing can play or the
  // name is unknown.
  ++played_[soundName];
  SoundManager* m = Instance();
  if (!m || !m->mainSource) return;
  if (const AudioData* d = m->Single(soundName))
    m->mainSource->PlayOneShot(d->clip, d->defaultVolume * m->SoundVolume() * volume);
}

void SoundManager::PlayMultiSound(const std::string& soundName) {
  ++played_[soundName];
  SoundManager* m = Instance();
  if (!m || !m->mainSource) return;
  if (const MultiSoundData* d = m->Multi(soundName))
    m->mainSource->PlayOneShot(RandomVariant(*d), d->defaultVolume * m->SoundVolume());
}

void SoundManager::PlayMultiSound(const std::string& soundName, float volume) {
  ++played_[soundName];
  SoundManager* m = Instance();
  if (!m || !m->mainSource) return;
  // The caller's volume replaces the entry's defaultVolume here instead of multiplying it, unlike
  // in PlaySound.
  if (const MultiSoundData* d = m->Multi(soundName))
    m->mainSource->PlayOneShot(RandomVariant(*d), m->SoundVolume() * volume);
}

float SoundManager::PanAt(const engine::Vec3& at) {
  SoundManager* m = Instance();
  // A zero or negative half width means no panning and also avoids a division by zero.
  if (!m || m->panHalfWidth <= 0) return 0;
  // With a half width of 7 and an amount of 0.8, x = 3.5 gives 0.5 × 0.8 = 0.4, and x = -10 is
  // clamped to -1 and gives -0.8.
  return std::clamp(at.x / m->panHalfWidth, -1.0f, 1.0f) * std::clamp(m->panAmount, 0.0f, 1.0f);
}

void SoundManager::PlayMultiSoundAt(const std::string& soundName, const engine::Vec3& at) {
  ++played_[soundName];
  SoundManager* m = Instance();
  if (!m || !m->mainSource) return;
  if (const MultiSoundData* d = m->Multi(soundName))
    m->mainSource->PlayOneShot(RandomVariant(*d), d->defaultVolume * m->SoundVolume(), PanAt(at));
}

void SoundManager::PlayMultiSoundAt(const std::string& soundName, float volume, const engine::Vec3& at) {
  ++played_[soundName];
  SoundManager* m = Instance();
  if (!m || !m->mainSource) return;
  if (const MultiSoundData* d = m->Multi(soundName))
    m->mainSource->PlayOneShot(RandomVariant(*d), m->SoundVolume() * volume, PanAt(at));
}

// The caller's source is not one of ours, so the settings events never reach it: it takes the
// sound switch here, at play time. Its fade belongs to it alone and does not follow the shared
// looping flag (a looping sound starting meanwhile would otherwise leave it playing on).
void SoundManager::PlaySoundWithDuration(const std::string& soundName, engine::AudioSource* source, float duration,
                                         float fadeoutDuration) {
  ++played_[soundName];
  SoundManager* m = Instance();
  if (!m || !source) return;
  const AudioData* d = m->Single(soundName);
  if (!d) return;
  source->SetClip(d->clip);
  source->volume = d->defaultVolume * m->SoundVolume();
  source->mute = !m->SoundOn();
  source->Play();
  // Creates a default handle on the first play for this source. The old fade must stop before the
  // new one starts, or it would silence the new sound early.
  auto& pending = m->durationFades_[Key(*source)];
  m->StopProcess(pending);
  // The fade outlives this call and may outlive the source, so it holds a Ref it can test instead
  // of the raw pointer.
  const engine::Ref<engine::AudioSource> target(source);
  pending = m->StartProcess(m->FadeOutProcess(target, fadeoutDuration, duration, false));
  const engine::Scheduler& scheduler = engine::Engine::Current().scheduler();
  // Removes the entries of finished fades, so the map does not grow with every source ever used.
  // It runs last, because it may erase the entry that pending refers to.
  std::erase_if(m->durationFades_, [&](const auto& kv) { return !scheduler.IsRunning(kv.second); });
}

std::shared_ptr<LoopingSound> SoundManager::LaunchSoundLooping(const std::string& soundName, bool multiSound,
                                                               float volume) {
  // Created before any check, so the caller gets a non-null handle even when no source can be
  // made.
  auto looping = std::make_shared<LoopingSound>();
  looping->MainVolume = volume;
  SoundManager* m = Instance();
  if (!m) return looping;
  engine::AudioClipPtr clip;
  if (multiSound) {
    if (const MultiSoundData* d = m->Multi(soundName)) clip = RandomVariant(*d);
  } else if (const AudioData* d = m->Single(soundName)) {
    clip = d->clip;
  }
  if (!clip) return looping;
  engine::GameObject& object = engine::Engine::Current().CreateGameObject("Looping sound " + soundName);
  auto& source = object.AddComponent<engine::AudioSource>();
  source.SetClip(clip);
  source.loop = true;
  source.mute = !m->SoundOn();
  looping->Source = &source;
  // Launching is the moment when handles with vanished sources are removed; the settings handlers
  // only skip them.
  std::erase_if(m->customAudioSources_, [](const auto& s) { return !s->Source; });
  m->customAudioSources_.push_back(looping);
  return looping;
}

void SoundManager::PlaySoundLooping(const std::shared_ptr<LoopingSound>& looping, const std::string& soundName,
                                    bool multiSound, float volume) {
  SoundManager* m = Instance();
  if (!m || !looping || !looping->Source) return;
  engine::AudioSource& source = *looping->Source;
  // Uses the volume of this call, not the handle's MainVolume, which applies when the settings
  // volume changes. Pass the same value to both to keep the level steady.
  source.volume = m->SoundVolume() * volume;
  // In a 3 s clip the swap happens from 2.8 s on, so it depends on a call arriving within those
  // last 0.2 s.
  if (multiSound && source.clip() && source.time() >= source.clip()->length() - kVariantSwitchSeconds) {
    if (const MultiSoundData* d = m->Multi(soundName)) source.SetClip(RandomVariant(*d));
  }
  // Tested after the swap, so a source that is not playing by then starts in this same call. One
  // that still plays is neither restarted nor counted again.
  if (!source.isPlaying()) {
    ++played_[soundName];
    m->stopFadeOutLoop_ = true;
    source.Play();
  }
}

void SoundManager::PlaySoundLooping(const std::shared_ptr<LoopingSound>& looping, const std::string& soundName,
                                    float duration, bool multiSound, float volume) {
  PlaySoundLooping(looping, soundName, multiSound, volume);
  // Each call starts its own timer and leaves earlier ones running, so the earliest to expire
  // stops the sound.
  if (SoundManager* m = Instance(); m && looping && looping->Source)
    m->StartProcess(m->StopAfterProcess(looping, duration));
}

void SoundManager::StopSoundLooping(const std::shared_ptr<LoopingSound>& looping, float fadeOutDuration) {
  SoundManager* m = Instance();
  if (!m || !looping || !looping->Source) return;
  // Must be cleared before the fade starts, since a flag left set by an earlier start would end
  // the fade at once.
  m->stopFadeOutLoop_ = false;
  m->StartProcess(m->FadeOutProcess(looping->Source, fadeOutDuration, 0, true));
}

int SoundManager::PlayCount(const std::string& soundName) {
  // Uses find, because operator[] would add an entry for every name merely asked about.
  auto it = played_.find(soundName);
  return it == played_.end() ? 0 : it->second;
}

// Takes the handle by value, so it stays alive through the wait even if the caller lets go of it.
engine::Process SoundManager::StopAfterProcess(std::shared_ptr<LoopingSound> looping, float duration) {
  co_await engine::Wait(duration);
  StopSoundLooping(looping, 0);
}

// A length of 0 stops the source on the next frame.
engine::Process SoundManager::FadeOutProcess(engine::Ref<engine::AudioSource> source, float duration, float delay,
                                             bool followsSharedFlag) {
  if (delay > 0) co_await engine::Wait(delay);
  // The source may have gone during the delay. The volume is read only afterwards, so the fade
  // starts from the level at that moment.
  if (!source) co_return;
  float v = source->volume;
  // A volume of 0.6 over 2 s falls by 0.3 per second. For a zero duration the loop sets 0
  // directly, as infinity times a frame time of 0 would not be a number.
  const float speed = duration > 0 ? v / duration : std::numeric_limits<float>::infinity();
  while (source) {
    if (v <= 0) {
      source->volume = 0;
      source->Stop();
      co_return;
    }
    // Checked after the silence test, so a fade that has already reached 0 still stops its source.
    // Timed fades pass false and run to their end.
    if (followsSharedFlag && stopFadeOutLoop_) co_return;
    v = duration > 0 ? v - speed * engine::GameTime().deltaTime : 0;
    source->volume = std::max(0.0f, v);
    co_await engine::NextFrame();
  }
}

}  // namespace Korvel
