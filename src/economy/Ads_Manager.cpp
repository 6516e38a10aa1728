/*
 * Gates advert requests before they reach the video and banner components. Each static call looks
 * up the live manager and, without one, does nothing or answers false. A request passes only once
 * Start has initialized the advert service. VideoAvailable holds the rationing rules, and both the
 * query and ShowVideo go through it, so the rules are applied again at the moment a video is asked
 * for.
 */
#include "economy/Ads_Manager.h"

#include "core/GlobalData.h"
#include "core/Singleton.h"
#include "engine/core/Engine.h"
#include "engine/services/PlatformServices.h"

namespace Korvel {

engine::Ref<Ads_Manager> Ads_Manager::instance_;
const bool Ads_Manager::reset_ = engine::Engine::RegisterClassReset([] { instance_.Reset(); });

namespace {
bool Premium() {
  const GlobalData* global = GlobalData::Instance();
  return global && global->gameData && global->gameData->premiumVersion;
}
}  // namespace

void Ads_Manager::Awake() { ClaimSingleInstance(instance_, *this); }

void Ads_Manager::Start() {
  initialized_ = false;
  // Leaving before the last line keeps initialized_ false, and that flag is what makes the later
  // show requests refuse.
  if (Premium()) return;
  gameId = googlePlayStoreId;
  engine::PlatformServices::Get().adverts().Initialize(gameId, testMode);
  initialized_ = true;
}

bool Ads_Manager::VideoAvailable(VideoType type) const {
  if (!initialized_ || !adsVideo) return false;
  const Ads_Video& video = *adsVideo;
  if (!engine::PlatformServices::Get().adverts().IsReady(video.PlacementOf(type))) return false;
  if (video.VideoWatchedCount() >= maxVideo) return false;
  // The first video needs no gap. The last-shown time is still 0 here, so with a frequency of 300
  // the test below would refuse videos for the first 300 s after start-up.
  if (video.VideoWatchedCount() == 0) return true;
  const double now = engine::Engine::Current().time().realtimeSinceStartup;
  // With a video shown at 120 s and a frequency of 300, the next is allowed from 420 s on.
  return now >= video.LastTimeVideoWatched() + double(videoFrequency);
}

bool Ads_Manager::IsVideoAvailable(VideoType type) {
  const Ads_Manager* manager = instance();
  return manager && manager->VideoAvailable(type);
}

void Ads_Manager::ShowVideo(VideoType type, float delay) {
  Ads_Manager* manager = instance();
  if (!manager || !manager->initialized_ || !manager->VideoAvailable(type)) return;
  manager->adsVideo->PlayVideo(type, delay);
}

void Ads_Manager::ShowBanner(float duration, float delay) {
  Ads_Manager* manager = instance();
  if (!manager || !manager->initialized_ || !manager->adsBanner || !manager->adsBanner->IsReady()) return;
  manager->adsBanner->ShowBanner(duration, delay);
}

void Ads_Manager::HideBanner() {
  Ads_Manager* manager = instance();
  if (!manager || !manager->initialized_ || !manager->adsBanner) return;
  manager->adsBanner->HideBanner();
}

bool Ads_Manager::IsVideoPlaying() {
  const Ads_Manager* manager = instance();
  return manager && manager->adsVideo && manager->adsVideo->IsPlaying();
}

}  // namespace Korvel
