#pragma once
// Adverts, as the game asks for them: on the persistent root, with its video and banner
// components beside it. The operations are class-wide and act on the live manager; without one
// (a test scene, say) no video is available and nothing shows.
//
//   created: the single-instance rule → first frame: the advert service started with the game
//   identifier (a setting) and test mode — never in the premium edition, where every request is
//   refused.
//
// Rationing: `maxVideo` videos a run, at least `videoFrequency` seconds of real time apart.
// Callers grant their reward when they ask for the video (the manager does not say whether it
// was watched to the end): check IsVideoAvailable, then ShowVideo.
//
// The API other code relies on:
//   Ads_Manager::IsVideoAvailable(VideoType::Default | VideoType::Rewarded) -> bool
//   Ads_Manager::IsReadyVideo(type) -> bool       (the same, under its older name)
//   Ads_Manager::ShowVideo(type, delaySeconds)
//   Ads_Manager::ShowBanner(durationSeconds, delaySeconds), Ads_Manager::HideBanner()
//   Ads_Manager::IsVideoPlaying() -> bool        (game time stands still for a video)
#include <string>

#include "economy/Ads_Banner.h"
#include "economy/Ads_Video.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Korvel {

class Ads_Manager : public engine::Component {
 public:
  Ads_Manager() { wantsFrameCalls_ = false; }
  static Ads_Manager* instance() { return instance_.Get(); }

  // Authored.
  std::string googlePlayStoreId;  // the advert service's game identifier (a setting)
  engine::Ref<Ads_Video> adsVideo;
  engine::Ref<Ads_Banner> adsBanner;
  int maxVideo = 1;
  float videoFrequency = 300;
  bool testMode = false;

  std::string gameId;
  bool IsInitialized() const { return initialized_; }

  static bool IsVideoAvailable(VideoType type);
  static bool IsReadyVideo(VideoType type) { return IsVideoAvailable(type); }
  static void ShowVideo(VideoType type, float delay);
  static void ShowBanner(float duration, float delay);
  static void HideBanner();
  static bool IsVideoPlaying();

  void Awake() override;
  void Start() override;

 private:
  bool VideoAvailable(VideoType type) const;

  bool initialized_ = false;
  static engine::Ref<Ads_Manager> instance_;
  static const bool reset_;
};

}  // namespace Korvel
