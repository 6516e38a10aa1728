#pragma once
// The music player on the persistent root: one named track at a time on one source, with a
// cross-fade between tracks. It follows the music switch and volume of the settings.
//
//   silent (no track) → playing a track → cross-fading (2 s, requests ignored) → new track
//
// StopMusic only fades the volume to 0; the source keeps playing silently, so the next
// PlayMusic cross-fades (a fade out from silence, then the fade in). Fades run per frame on game
// time. One music fade runs at a time: a new fade replaces the one under way, so two fades never
// fight over the volume.
//
// The operations are class-wide and act on the live instance; without one they do nothing.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"

namespace Korvel {

class MusicManager : public engine::Component {
 public:
  struct MusicData {
    std::string musicName;
    engine::AudioClipPtr musicClip;
    float volume = 1;  // the track's own loudness
    const std::string& MusicName() const { return musicName; }
    const engine::AudioClipPtr& MusicClip() const { return musicClip; }
    float Volume() const { return volume; }
  };

  static constexpr float kCrossFadeSeconds = 2;
  static constexpr float kStopSeconds = 1;

  MusicManager() { wantsFrameCalls_ = false; }
  static MusicManager* Instance() { return instance_.Get(); }

  // Authored. Without a source the manager adds a looping one to its own object.
  engine::Ref<engine::AudioSource> source;
  std::vector<MusicData> musics;

  // Starts the named track, or cross-fades to it while another plays. An unknown name is an
  // authoring mistake: logged as an error, and the music goes on unchanged.
  static void PlayMusic(const std::string& musicName);
  // Fades the current track to silence over 1 s.
  static void StopMusic() { FadeOutMusic(kStopSeconds); }
  static void FadeOutMusic(float seconds);
  // Holds the track where it is (an advert video plays) and lets it go on again.
  static void PauseMusic(bool paused);
  // A track plays and can be heard (mute aside): what "music is on" means to a listener.
  static bool IsPlaying();

  // Settings handlers.
  void ToggleAudio(bool on);
  void VolumeAudio(float volume);

  const MusicData* currentMusic() const { return current_ < 0 ? nullptr : &musics[size_t(current_)]; }
  bool isInTransition() const { return isInTransition_; }

  void Awake() override;
  void Start() override;

 private:
  engine::Process CrossFadeProcess(int next, float duration);
  engine::Process FadeOutProcess(float duration);
  engine::Process FadeInProcess(float duration);
  void StartFade(engine::Process fade);
  void SetTrack(int index);
  float MusicVolume() const;

  std::map<std::string, int> musicDic_;
  int current_ = -1;
  bool isInTransition_ = false;
  engine::ProcessHandle fade_;

  static engine::Ref<MusicManager> instance_;
  static const bool reset_;
};

}  // namespace Korvel
