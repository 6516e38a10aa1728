#pragma once
// Adverts, as mission play asks for them. The advert service, its listener and the premium
// edition's rules come with the adverts; until then requests are counted and nothing shows.
namespace Korvel {

enum class AdsType { Default = 0, Rewarded = 1 };

class Ads_Manager {
 public:
  static void ShowBanner(float duration, float delay) { ++banners_; }
  static void ShowVideo(AdsType type, float delay) { ++videos_; }
  // Without an advert service every video counts as ready (and shows nothing), so what waits
  // for one, such as the continue after a defeat, goes on at once.
  static bool IsReadyVideo(AdsType type) { return true; }
  static int BannerCount() { return banners_; }
  static int VideoCount() { return videos_; }

 private:
  static int banners_;
  static int videos_;
  static const bool reset_;
};

}  // namespace Korvel
