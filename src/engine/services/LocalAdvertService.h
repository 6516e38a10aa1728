#pragma once
// LocalAdvertService: adverts without an advert network. A "video" is a countdown of
// videoSeconds of real time (the interface draws it as a panel, reading remainingSeconds());
// the banner is a strip the interface draws while isBannerShown(). Placements in the list
// become ready loadSeconds after Initialize and stay ready; any other placement never does.
//
// Timing of the answers: Show posts the start at once (delivered the same frame); the countdown
// runs from the next frame, and its finish is delivered in the frame it runs out — so even a
// 0 s video finishes one frame after it started, never inside Show.
#include <string>
#include <vector>

#include "engine/services/AdvertService.h"
#include "engine/services/CallbackQueue.h"

namespace engine {

class LocalAdvertService final : public AdvertService {
 public:
  struct Options {
    double videoSeconds = 5;
    double loadSeconds = 0;
    std::vector<std::string> placements{"video", "rewardedVideo", "banner"};
    bool videosFail = false;  // every video ends Failed (to try the game's failure path)
  };

  LocalAdvertService(CallbackQueue& callbacks, Options options);

  void Initialize(const std::string& gameId, bool testMode) override;
  bool isInitialized() const override { return initialized_; }
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement) override;
  bool isShowing() const override { return showing_; }

  void SetBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
  void ShowBanner(const std::string& placement) override;
  void HideBanner() override { bannerShown_ = false; }
  bool isBannerShown() const override { return bannerShown_; }

  void Update(double realSeconds) override;

  // The countdown panel's skip button (plain videos).
  void Skip();
  const std::string& currentPlacement() const { return current_; }
  double remainingSeconds() const { return showing_ ? remaining_ : 0; }
  BannerPosition bannerPosition() const { return bannerPosition_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }
  Options& options() { return options_; }

 private:
  bool Known(const std::string& placement) const;
  void Finish(ShowResult result);
  void PostError(std::string message);

  CallbackQueue& callbacks_;
  Options options_;
  std::string gameId_;
  bool testMode_ = false;
  bool initialized_ = false;
  bool loaded_ = false;
  double loadLeft_ = 0;
  bool showing_ = false;
  bool countdownStarted_ = false;
  double remaining_ = 0;
  std::string current_;
  bool bannerShown_ = false;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
};

}  // namespace engine
