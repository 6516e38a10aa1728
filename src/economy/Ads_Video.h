#pragma once
// The full-screen video adverts: a plain video (the price of a continue) and a rewarded one (a
// contract's waiting time skipped). It listens to the advert service from its first frame.
//
//   PlayVideo(type, delay) → delay (real time) → up to 1 s for the placement to be ready, in
//   0.1 s steps (then given up with an error) → shown: counted, stamped, game time stopped and
//   the music paused → the service's finish or error → game time and music back.
//
// Game time comes back only through the service's answer, whatever the result; the scene loaded
// behind a continue's video keeps standing still until then.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/process/Process.h"
#include "engine/services/AdvertService.h"

namespace Korvel {

class Ads_Video : public engine::Component, public engine::AdvertListener {
 public:
  enum class VideoType { Default = 0, Rewarded = 1 };

  Ads_Video() { wantsFrameCalls_ = false; }

  // Authored: the placements as configured with the advert service.
  std::string videoId = "video";
  std::string rewardedVideoId = "rewardedVideo";

  std::map<VideoType, std::string> videoIds;  // built when created

  int VideoWatchedCount() const { return videoWatchedCount_; }
  // Real seconds since start-up when the last video was shown.
  double LastTimeVideoWatched() const { return lastTimeVideoWatched_; }
  // A video shows and game time stands still for it.
  bool IsPlaying() const { return playing_; }
  const std::string& PlacementOf(VideoType type) const;

  void PlayVideo(VideoType type, float delay);

  void Awake() override;
  void Start() override;

  void OnAdvertFinished(const std::string& placement, engine::ShowResult result) override;
  void OnAdvertError(const std::string& message) override;

 private:
  engine::Process VideoProcess(VideoType type, float delay);
  void Resume();

  int videoWatchedCount_ = 0;
  double lastTimeVideoWatched_ = 0;
  bool playing_ = false;
};

using VideoType = Ads_Video::VideoType;
using AdsType = VideoType;  // the older name some callers use

}  // namespace Korvel
