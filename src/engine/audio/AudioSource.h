#pragma once
// AudioSource: plays clips on its object.
//
// - The source's own clip plays with Play / Stop / Pause / UnPause; `time` is its play position
//   in seconds. A looping clip wraps; a clip that ends stops the source and puts time back to 0.
// - PlayOneShot(clip, volumeScale) plays a clip on top of that, as many at once as asked
//   (at most kMaxOneShots; a further one drops the oldest). One-shots follow the source's
//   volume, mute and pitch, never loop, and end by themselves; Stop and Pause reach them too.
// - isPlaying is true while the clip or any one-shot plays and the source is not paused.
// - Play restarts from the beginning, also after Pause (UnPause resumes).
// - Sources play in real time: a game time scale of 0 (pause screen, advert) does not hold
//   them, the application going to the background does (see AudioMixer). Volume 0 and mute
//   silence a source but its time runs on.
// - pitch is the playback speed, kept within [0, 3] (no playing backwards); volume within [0, 1].
// - Switching the source off stops it; playOnAwake plays the clip each time it is switched on.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioMixer;

class AudioSource : public Component {
 public:
  static constexpr size_t kMaxOneShots = 32;

  AudioSource() { wantsFrameCalls_ = false; }

  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  // The clip's place between the speakers, −1 left to 1 right (one-shots take their own).
  float panStereo = 0;

  const AudioClipPtr& clip() const { return clip_; }
  // A different clip stops what the source's own clip was playing.
  void SetClip(AudioClipPtr clip);

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1, float pan = 0);

  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Play position of the source's own clip, in seconds.
  double time() const { return main_.position; }
  // Moves the play position (kept within the clip).
  void SetTime(double seconds);
  size_t oneShotCount() const { return oneShots_.size(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioMixer;
  struct Voice {
    AudioClipPtr clip;
    double position = 0;
    float volumeScale = 1;
    float pan = 0;
    bool oneShot = false;
    bool active = false;
    // What the device was last told.
    AudioDevice::VoiceId deviceId = 0;
    VoiceSettings sent;
    bool sentPaused = false;
    bool restart = false;  // the position jumped: the device voice starts again from there
  };

  // Called by the mixer: moves every active voice on by `seconds` of real time.
  void Advance(double seconds);
  VoiceSettings SettingsFor(const Voice& v, bool looping) const;
  void StopVoice(Voice& v);

  AudioClipPtr clip_;
  Voice main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
  bool registered_ = false;  // in the mixer's list
};

}  // namespace engine
