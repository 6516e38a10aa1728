#pragma once
// The banner advert at the top of the screen, for a while (real time) or until hidden.
//   ShowBanner(duration, delay) → delay → up to 1 s for the placement to be ready (then given up
//   with an error) → shown at the top centre → hidden after `duration`, or ended by HideBanner.
// A second request while one is shown runs beside the first: it shows the banner again and
// hides it at the end of its own duration.
#include <string>

#include "engine/core/Component.h"
#include "engine/process/Process.h"

namespace Korvel {

class Ads_Banner : public engine::Component {
 public:
  Ads_Banner() { wantsFrameCalls_ = false; }

  std::string placementId = "banner";  // authored
  bool bannerHidden = false;

  bool IsReady() const;
  void ShowBanner(float duration, float delay);
  void HideBanner();

 private:
  engine::Process BannerProcess(float delay, float duration);
};

}  // namespace Korvel
