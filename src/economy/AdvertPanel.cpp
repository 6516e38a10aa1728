/*
 * Mirrors the local advert service on screen by polling it every frame, touching the panel, strip
 * and text only when their state differs.
 */
#include "economy/AdvertPanel.h"

#include <cmath>
#include <string>

#include "engine/services/LocalAdvertService.h"
#include "engine/services/PlatformServices.h"

namespace Korvel {

namespace {
engine::LocalAdvertService* LocalAdverts() {
  // Null for any other kind of service, which Refresh treats as nothing showing and Close ignores.
  return dynamic_cast<engine::LocalAdvertService*>(&engine::PlatformServices::Get().adverts());
}
}  // namespace

void AdvertPanel::Start() { Refresh(); }
void AdvertPanel::Update() { Refresh(); }

void AdvertPanel::Close() {
  if (engine::LocalAdvertService* adverts = LocalAdverts()) adverts->Skip();
}

void AdvertPanel::Refresh() {
  engine::LocalAdvertService* adverts = LocalAdverts();
  const bool video = adverts && adverts->isShowing();
  if (videoPanel && videoPanel->activeSelf() != video) videoPanel->SetActive(video);
  if (video && countdownText) {
    // Rounded up, so 4.2 s left reads 5 and 0 appears only once no time remains.
    const int seconds = int(std::ceil(adverts->remainingSeconds()));
    if (seconds != shownSeconds_) {
      shownSeconds_ = seconds;
      countdownText->SetText(std::to_string(seconds));
    }
  }
  const bool banner = adverts && adverts->isBannerShown();
  if (bannerStrip && bannerStrip->activeSelf() != banner) bannerStrip->SetActive(banner);
}

}  // namespace Korvel
