/*
 * Runs each video request as a process that waits, polls the placement and shows it, then freezes
 * the game until a listener callback reaches Resume. The count and time stamp taken at the moment
 * of showing are what Ads_Manager rations by. Awake has to fill the placement map before a request
 * looks its type up.
 */
#include "economy/Ads_Video.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/PlatformServices.h"
#include "services/MusicManager.h"

namespace Korvel {

namespace {
constexpr float kReadyLimit = 1;  // seconds a placement gets to become ready
constexpr float kReadyStep = 0.1f;
}  // namespace

void Ads_Video::Awake() {
  videoIds[VideoType::Default] = videoId;
  videoIds[VideoType::Rewarded] = rewardedVideoId;
}

void Ads_Video::Start() { engine::PlatformServices::Get().adverts().AddListener(*this, this); }

const std::string& Ads_Video::PlacementOf(VideoType type) const {
  // Static because the function returns a reference, which must outlive the call when the type has
  // no entry.
  static const std::string none;
  auto it = videoIds.find(type);
  return it == videoIds.end() ? none : it->second;
}

void Ads_Video::PlayVideo(VideoType type, float delay) { StartProcess(VideoProcess(type, delay)); }

engine::Process Ads_Video::VideoProcess(VideoType type, float delay) {
  if (delay > 0) co_await engine::WaitRealtime(delay);
  engine::AdvertService& adverts = engine::PlatformServices::Get().adverts();
  // A copy, so the name stays the same across the waits below even if the map changes meanwhile.
  const std::string placement = PlacementOf(type);
  // Counted in steps rather than summed seconds, so ten 0.1 s waits make the limit exactly.
  for (int step = 0;; ++step) {
    if (adverts.IsReady(placement)) {
      adverts.Show(placement);
      ++videoWatchedCount_;
      lastTimeVideoWatched_ = engine::Engine::Current().time().realtimeSinceStartup;
      playing_ = true;
      engine::Engine::Current().time().timeScale = 0;
      MusicManager::PauseMusic(true);
      co_return;
    }
    co_await engine::WaitRealtime(kReadyStep);
    // The placement is polled at 0, 0.1 and so on up to 0.9 s. After the tenth wait, 10 * 0.1
    // meets the limit and the process gives up; the 1e-4 absorbs float rounding in that product.
    if (float(step + 1) * kReadyStep >= kReadyLimit - 1e-4f) {
      engine::log::Error("ADS VIDEO: COULD NOT LOAD \"", placement, "\" AFTER ", kReadyLimit, " SECONDS");
      co_return;
    }
  }
}

void Ads_Video::Resume() {
  engine::Engine::Current().time().timeScale = 1;
  // Tested before it is cleared: an error can arrive while no video is playing, and music paused
  // for another reason must then stay paused.
  if (playing_) MusicManager::PauseMusic(false);
  playing_ = false;
}

void Ads_Video::OnAdvertFinished(const std::string&, engine::ShowResult result) {
  if (result == engine::ShowResult::Failed) engine::log::Warning("The ad did not finish due to an error.");
  Resume();
}

void Ads_Video::OnAdvertError(const std::string& message) {
  engine::log::Error("ADS ERROR: ", message);
  Resume();
}

}  // namespace Korvel
