#pragma once
// The sound effects player on the persistent root. Single sounds and sounds with variants (a
// random one per play) come from two authored tables; one-shots play on the manager's main
// source, looping sounds on sources of their own that it creates in the active scene (they die
// with that scene). Everything follows the sound switch and volume of the settings.
//
// One-shots play at a volume scale of defaultVolume × sound volume on a main source whose own
// volume is the sound volume, so the sound volume counts twice (the authored loudness curve).
//
// Fade-outs of looping sounds share one manager-wide flag: starting a stopped looping sound
// sets it and ends every looping fade under way at its next frame (leaving that source at its
// partly lowered volume); StopSoundLooping clears it as its fade begins.
//
// The operations are class-wide and act on the live instance; without one they do nothing
// (PlayCount still counts the requests).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/process/Process.h"

namespace Korvel {

// A looping source made by LaunchSoundLooping: the caller keeps it and hands it back.
struct LoopingSound {
  engine::Ref<engine::AudioSource> Source;
  float MainVolume = 1;  // the volume the caller asked for, before the sound volume
  bool IsPlaying() const { return Source && Source->isPlaying(); }
};
using CustomAudioSource = LoopingSound;

class SoundManager : public engine::Component {
 public:
  struct AudioData {
    std::string clipName;
    engine::AudioClipPtr clip;
    float defaultVolume = 1;
    const std::string& ClipName() const { return clipName; }
    const engine::AudioClipPtr& Clip() const { return clip; }
    float DefaultVolume() const { return defaultVolume; }
  };
  struct MultiSoundData {
    std::string soundName;
    std::vector<engine::AudioClipPtr> clips;  // the variants
    float defaultVolume = 1;
    const std::string& SoundName() const { return soundName; }
    const std::vector<engine::AudioClipPtr>& Clips() const { return clips; }
    float DefaultVolume() const { return defaultVolume; }
  };

  // A looping variant is swapped for another this close to its clip's end.
  static constexpr double kVariantSwitchSeconds = 0.2;

  SoundManager() { wantsFrameCalls_ = false; }
  static SoundManager* Instance() { return instance_.Get(); }

  // Authored. Without a main source the manager adds one to its own object.
  engine::Ref<engine::AudioSource> mainSource;
  std::vector<AudioData> clips;
  std::vector<MultiSoundData> multiSoundDatas;
  // Authored: how far from the field's middle line (world x = 0) a sound sits fully at one side,
  // and how far to the side that is (1: one speaker only). Sounds played at a place are panned
  // by its x, so a rock bursting on the left is heard on the left.
  float panHalfWidth = 7;
  float panAmount = 0.8f;

  // One-shot of a single sound at defaultVolume × sound volume (× volume).
  static void PlaySound(const std::string& soundName, float volume = 1);
  // One-shot of a random variant at its defaultVolume × sound volume.
  static void PlayMultiSound(const std::string& soundName);
  // One-shot of a random variant at the caller's volume × sound volume.
  static void PlayMultiSound(const std::string& soundName, float volume);
  // The same two, heard from `at` on the play field.
  static void PlayMultiSoundAt(const std::string& soundName, const engine::Vec3& at);
  static void PlayMultiSoundAt(const std::string& soundName, float volume, const engine::Vec3& at);
  // The pan (−1 left .. 1 right) of a sound at `at`; 0 without a manager.
  static float PanAt(const engine::Vec3& at);
  // The single sound on the caller's source, faded out over `fadeoutDuration` once `duration`
  // has passed. A new play on the same source replaces a fade still pending there.
  static void PlaySoundWithDuration(const std::string& soundName, engine::AudioSource* source, float duration,
                                    float fadeoutDuration);

  // A new looping source in the active scene, not playing yet (muted while sound is off). An
  // unknown name logs an error and gives a handle without a source, which the calls below skip.
  static std::shared_ptr<LoopingSound> LaunchSoundLooping(const std::string& soundName, bool multiSound, float volume);
  // Sets the source's volume and starts it unless it already plays; with multiSound, swaps the
  // variant near its clip's end. Meant to be called again while the sound should go on.
  static void PlaySoundLooping(const std::shared_ptr<LoopingSound>& source, const std::string& soundName,
                               bool multiSound, float volume);
  // The same, then StopSoundLooping(source, 0) after `duration` s of game time.
  static void PlaySoundLooping(const std::shared_ptr<LoopingSound>& source, const std::string& soundName,
                               float duration, bool multiSound, float volume);
  // Fades the source out and stops it; nothing for a null source.
  static void StopSoundLooping(const std::shared_ptr<LoopingSound>& source, float fadeOutDuration);

  // How often each name was asked for (one-shots and looping starts) since the engine started.
  static int PlayCount(const std::string& soundName);

  // Settings handlers.
  void ToggleAudioSources(bool on);
  void VolumeAudioSources(float volume);

  bool stopFadeOutLoop() const { return stopFadeOutLoop_; }
  size_t loopingSourceCount() const { return customAudioSources_.size(); }

  void Awake() override;
  void Start() override;

 private:
  const AudioData* Single(const std::string& name) const;
  const MultiSoundData* Multi(const std::string& name) const;
  static engine::AudioClipPtr RandomVariant(const MultiSoundData& sound);
  float SoundVolume() const;
  bool SoundOn() const;
  engine::Process FadeOutProcess(engine::Ref<engine::AudioSource> source, float duration, float delay,
                                 bool followsSharedFlag);
  engine::Process StopAfterProcess(std::shared_ptr<LoopingSound> source, float duration);

  std::map<std::string, size_t> soundDic_;
  std::map<std::string, size_t> multiSoundDic_;
  std::vector<std::shared_ptr<LoopingSound>> customAudioSources_;
  std::map<uint64_t, engine::ProcessHandle> durationFades_;  // by the caller's source's id
  bool stopFadeOutLoop_ = false;

  static std::map<std::string, int> played_;
  static engine::Ref<SoundManager> instance_;
  static const bool reset_;
};

}  // namespace Korvel
