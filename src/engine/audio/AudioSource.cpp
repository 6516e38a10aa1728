/*
 * Keeps the play clock of one source: a main voice and a list of one-shots, moved on by elapsed
 * time. Play and PlayOneShot only mark voices active and register with the mixer, whose next pass
 * starts them on the device. Stopping takes effect at once, because StopVoice releases the device
 * voice itself.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  StopVoice(main_);
  main_.position = 0;
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  if (!clip_) {
    log::Warning("the audio source on \"", gameObject().name(), "\" has no clip to play");
    return;
  }
  if (!isActiveAndEnabled()) {
    log::Warning("the audio source on \"", gameObject().name(), "\" is switched off and cannot play");
    return;
  }
  StopVoice(main_);
  for (auto& v : oneShots_) StopVoice(v);
  oneShots_.clear();
  paused_ = false;
  main_.clip = clip_;
  main_.position = 0;
  main_.volumeScale = 1;
  main_.active = true;
  AudioMixer::Get().Register(*this);
}

void AudioSource::Stop() {
  StopVoice(main_);
  main_.position = 0;
  for (auto& v : oneShots_) StopVoice(v);
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  // An idle source ignores Pause; PlayOneShot does not clear the flag, so its next one-shot would
  // otherwise be held.
  if (main_.active || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale, float pan) {
  if (!clip) {
    log::Warning("PlayOneShot on \"", gameObject().name(), "\" was given no clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    log::Warning("PlayOneShot on \"", gameObject().name(), "\": the audio source is switched off");
    return;
  }
  if (oneShots_.size() >= kMaxOneShots) {
    // New one-shots go to the back, so the front is the oldest.
    StopVoice(oneShots_.front());
    oneShots_.erase(oneShots_.begin());
  }
  Voice v;
  v.clip = std::move(clip);
  v.volumeScale = std::max(volumeScale, 0.0f);
  v.pan = std::clamp(pan, -1.0f, 1.0f);
  v.oneShot = true;
  v.active = true;
  oneShots_.push_back(std::move(v));
  AudioMixer::Get().Register(*this);
}

bool AudioSource::isPlaying() const { return !paused_ && (main_.active || !oneShots_.empty()); }

void AudioSource::SetTime(double seconds) {
  const double length = clip_ ? clip_->length() : 0;
  main_.position = std::clamp(seconds, 0.0, length);
  // Without this flag the mixer would send only settings, and the device would play on from the
  // old place.
  if (main_.active) main_.restart = true;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
  // Find, not Get, so switching off never creates a mixer.
  if (AudioMixer* mixer = AudioMixer::Find()) mixer->Unregister(*this);
}

void AudioSource::Advance(double seconds) {
  if (paused_) return;
  // The same limits as in SettingsFor keep this clock in step with the device: 0.02 s at pitch 2
  // moves 0.04 s.
  const double step = seconds * std::clamp(double(pitch), 0.0, 3.0);
  if (main_.active) {
    const double length = main_.clip->length();
    main_.position += step;
    if (loop && length > 0) {
      // With a 2 s clip, 2.4 wraps to 0.4. A zero length takes the other branch and stops, as fmod
      // by zero gives NaN.
      main_.position = std::fmod(main_.position, length);
    } else if (main_.position >= length) {
      StopVoice(main_);
      main_.position = 0;
    }
  }
  for (auto& v : oneShots_) {
    v.position += step;
    // Only marked inactive here; erasing inside the loop would invalidate its iterators.
    if (v.position >= v.clip->length()) StopVoice(v);
  }
  std::erase_if(oneShots_, [](const Voice& v) { return !v.active; });
}

VoiceSettings AudioSource::SettingsFor(const Voice& v, bool looping) const {
  VoiceSettings s;
  s.gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * v.volumeScale;
  s.pitch = std::clamp(pitch, 0.0f, 3.0f);
  s.loop = looping;
  s.pan = v.oneShot ? v.pan : std::clamp(panStereo, -1.0f, 1.0f);
  return s;
}

// Works on a voice the device never started. The position is left alone, so callers that need it
// at 0 reset it themselves.
void AudioSource::StopVoice(Voice& v) {
  if (v.deviceId != 0)
    if (AudioMixer* mixer = AudioMixer::Find()) mixer->ReleaseVoice(v.deviceId);
  v.deviceId = 0;
  v.active = false;
  v.restart = false;
  v.sentPaused = false;
}

}  // namespace engine
