/*
 * Shows a banner for a limited time in a process that waits in real time: it polls until the
 * placement is ready, then ticks until the duration ends or HideBanner sets the shared
 * bannerHidden flag.
 */
#include "economy/Ads_Banner.h"

#include "engine/log/Log.h"
#include "engine/services/PlatformServices.h"

namespace Korvel {

namespace {
constexpr int kReadySteps = 10;  // 0.1 s each: a placement gets 1 s to become ready
constexpr float kStep = 0.1f;
}  // namespace

bool Ads_Banner::IsReady() const { return engine::PlatformServices::Get().adverts().IsReady(placementId); }

// The two floats swap places in this call, and the compiler would not notice a mix-up.
void Ads_Banner::ShowBanner(float duration, float delay) { StartProcess(BannerProcess(delay, duration)); }

void Ads_Banner::HideBanner() {
  bannerHidden = true;
  engine::PlatformServices::Get().adverts().HideBanner();
}

engine::Process Ads_Banner::BannerProcess(float delay, float duration) {
  if (delay > 0) co_await engine::WaitRealtime(delay);
  engine::AdvertService& adverts = engine::PlatformServices::Get().adverts();
  for (int step = 0; !adverts.IsReady(placementId); ++step) {
    if (step >= kReadySteps) {
      engine::log::Error("ADS BANNER: COULD NOT LOAD \"", placementId, "\" AFTER 1 SECONDS");
      co_return;
    }
    co_await engine::WaitRealtime(kStep);
  }
  adverts.SetBannerPosition(engine::BannerPosition::TopCenter);
  adverts.ShowBanner(placementId);
  bannerHidden = false;
  for (int ticks = 0;; ++ticks) {
    // The small tolerance absorbs float rounding, which could otherwise cost an extra tick. A
    // duration of zero or less hides the banner at the first check.
    if (float(ticks) * kStep >= duration - 1e-4f) {
      adverts.HideBanner();
      co_return;
    }
    if (bannerHidden) co_return;  // already hidden by the caller
    co_await engine::WaitRealtime(kStep);
  }
}

}  // namespace Korvel
