/*
 * Plays named tracks on a single source and moves its volume with per-frame processes. Awake
 * builds the name lookup and subscribes to the settings events, then Start applies the current
 * settings. PlayMusic either starts a track directly or hands it to the cross-fade, which runs a
 * fade out, swaps the clip and runs a fade in. The current track index links these steps, since it
 * decides which loudness scales the volume.
 */
#include "services/MusicManager.h"

#include <algorithm>

#include "core/Singleton.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "services/AudioSettings.h"

namespace Korvel {

engine::Ref<MusicManager> MusicManager::instance_;
const bool MusicManager::reset_ = engine::Engine::RegisterClassReset([] { instance_.Reset(); });

void MusicManager::Awake() {
  if (!ClaimSingleInstance(instance_, *this)) return;
  if (!source) {
    source = &gameObject().AddComponent<engine::AudioSource>();
    source->loop = true;
  }
  musicDic_.clear();
  // The lookup stores positions in musics, so the table must not be reordered after this. With
  // duplicate names, emplace keeps the first.
  for (size_t i = 0; i < musics.size(); ++i) musicDic_.emplace(musics[i].musicName, int(i));
  AudioSettings::ToggleMusicEvent.Subscribe(this, [this](bool on) { ToggleAudio(on); });
  AudioSettings::MusicVolumeEvent.Subscribe(this, [this](float v) { VolumeAudio(v); });
}

void MusicManager::Start() {
  const GameSettings& s = AudioSettings::Current();
  ToggleAudio(s.musicOn);
  VolumeAudio(s.musicVolume);
}

float MusicManager::MusicVolume() const { return AudioSettings::Current().musicVolume; }

void MusicManager::ToggleAudio(bool on) {
  if (source) source->mute = !on;
}

void MusicManager::VolumeAudio(float volume) {
  if (!source) return;
  const MusicData* track = currentMusic();
  // A track loudness of 0.5 at a settings volume of 0.8 gives 0.4; with no track chosen yet, the
  // settings volume applies alone.
  source->volume = track ? track->volume * volume : volume;
}

void MusicManager::PlayMusic(const std::string& musicName) {
  MusicManager* m = Instance();
  if (!m || !m->source) return;
  auto it = m->musicDic_.find(musicName);
  if (it == m->musicDic_.end()) {
    engine::log::Error("MusicManager: no music track named \"", musicName, "\"");
    return;
  }
  if (m->source->isPlaying()) {
    if (m->isInTransition_) return;
    m->StartProcess(m->CrossFadeProcess(it->second, kCrossFadeSeconds));
    return;
  }
  m->SetTrack(it->second);
  m->source->Play();
  // Must follow SetTrack, so that the new track's loudness is used and not the previous one's.
  m->VolumeAudio(m->MusicVolume());
}

void MusicManager::PauseMusic(bool paused) {
  MusicManager* music = Instance();
  if (!music || !music->source) return;
  if (paused)
    music->source->Pause();
  else
    music->source->UnPause();
}

void MusicManager::FadeOutMusic(float seconds) {
  if (MusicManager* m = Instance(); m && m->source) m->StartFade(m->FadeOutProcess(seconds));
}

bool MusicManager::IsPlaying() {
  MusicManager* m = Instance();
  return m && m->source && m->currentMusic() && m->source->isPlaying() && m->source->volume > 0;
}

void MusicManager::SetTrack(int index) {
  current_ = index;
  source->SetClip(musics[size_t(index)].musicClip);
}

void MusicManager::StartFade(engine::Process fade) {
  // The old fade is stopped before the new one starts. On the first call fade_ is still a default
  // handle.
  StopProcess(fade_);
  fade_ = StartProcess(std::move(fade));
}

engine::Process MusicManager::CrossFadeProcess(int next, float duration) {
  isInTransition_ = true;
  // With the 2 s default, the old track fades for 1 s, the clip is swapped, and the new track
  // rises for 1 s.
  StartFade(FadeOutProcess(duration / 2));
  co_await engine::Wait(duration / 2);
  if (source) {
    SetTrack(next);
    source->Play();
    StartFade(FadeInProcess(duration / 2));
  }
  co_await engine::Wait(duration / 2);
  // Cleared even if the source vanished during the wait; otherwise PlayMusic would go on refusing
  // requests while a track plays.
  isInTransition_ = false;
}

engine::Process MusicManager::FadeOutProcess(float duration) {
  float v = source->volume;
  // A start volume of 0.8 over 2 s falls by 0.4 per second, so the fade takes the same time from
  // any level.
  const float speed = duration > 0 ? v / duration : 0;
  while (source) {
    if (v <= 0 || duration <= 0) {
      source->volume = 0;
      co_return;
    }
    v -= engine::GameTime().deltaTime * speed;
    source->volume = std::max(0.0f, v);
    co_await engine::NextFrame();
  }
}

engine::Process MusicManager::FadeInProcess(float duration) {
  const MusicData* track = currentMusic();
  // Reads the current track, so SetTrack has to run before this fade starts.
  const float target = (track ? track->volume : 1) * MusicVolume();
  float v = 0;
  const float speed = duration > 0 ? target / duration : 0;
  while (source) {
    // The last step may overshoot the target; the next pass then sets it exactly.
    if (v >= target || duration <= 0) {
      source->volume = target;
      co_return;
    }
    v += engine::GameTime().deltaTime * speed;
    source->volume = v;
    co_await engine::NextFrame();
  }
}

}  // namespace Korvel
