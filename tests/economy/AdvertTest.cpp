// Adverts in play: the continue's video with game time standing still behind it, the rationing,
// videos that fail or never become ready, banners, and the premium edition without adverts.
#include <gtest/gtest.h>

#include <memory>

#include "GameSceneTest.h"
#include "core/GlobalData.h"
#include "economy/Ads_Manager.h"
#include "engine/core/Engine.h"
#include "engine/services/LocalAdvertService.h"
#include "engine/services/PlatformServices.h"
#include "scenes/HudAssembly.h"
#include "ui/ingame/UI_GameOver.h"

namespace {

using Korvel::Ads_Manager;
using Korvel::GameController;
using Korvel::VideoType;
using mission_test::EmptyWavesMission;

class AdvertTest : public mission_test::GameSceneTest {
 protected:
  // The cast to a reference throws if another advert service is installed, so a test cannot go on
  // with options that have no effect.
  engine::LocalAdvertService& Adverts() {
    return dynamic_cast<engine::LocalAdvertService&>(engine::PlatformServices::Get().adverts());
  }
  // The settings are copied, changed and swapped in as a whole, so whoever still holds the old
  // object sees no change. Call it before the mission is played.
  void SetPremium() {
    auto data = std::make_shared<Korvel::GamePData>(*Korvel::GlobalData::Instance()->gameData);
    data->premiumVersion = true;
    Korvel::GlobalData::Instance()->gameData = data;
  }
  // Plays the test mission to checkpoint 1 and loses it there; the game-over screen shows.
  Korvel::UI_GameOver& LoseAtTheFirstCheckpoint() {
    // The returned screen belongs to this mission's HUD. Use it only until the scene reloads,
    // after a continue or a restart.
    GameController& game = Play(EmptyWavesMission());
    // The defeat has to come after checkpoint 1 is reached, so that there is something to continue
    // from.
    EXPECT_TRUE(RunUntil([&] { return game._WaveController()->CurrentCheckpoint() == 1; }, 20));
    ShipHealthOf(game).TakeDamage(1000);
    Korvel::UI_GameOver& over = *Korvel::MissionHudOf(game)->gameOver;
    EXPECT_TRUE(RunUntil([&] { return over.Displayed(); }, 5));
    RunSeconds(2.5);  // the window's animations
    return over;
  }
  // A screen without an advert container counts as offering no continue, so the pointer is tested
  // before it is used.
  static bool ContinueOffered(const Korvel::UI_GameOver& over) {
    return over.adContainer && over.adContainer->activeSelf();
  }
  engine::Time& Time() { return engine().time(); }
};

TEST_F(AdvertTest, TheContinuesVideoHoldsGameTimeAcrossTheReloadAndGivesItBack) {
  // Longer than the 5.5 s allowed for the reload below, so the video is still running when the new
  // scene is up.
  Adverts().options().videoSeconds = 6;
  Korvel::UI_GameOver& over = LoseAtTheFirstCheckpoint();
  ASSERT_TRUE(ContinueOffered(over));
  // Kept for comparison only. A reload is recognised by an instance that exists and differs from
  // this one, as there may be none in between.
  GameController* first = GameController::instance();
  over.Continue();
  EXPECT_TRUE(Ads_Manager::IsVideoPlaying());
  EXPECT_EQ(Time().timeScale, 0);
  // Read once the clock is stopped. With a time scale of 0 each frame adds exactly nothing, which
  // is why the later comparison can be exact.
  const double gameTime = Time().time;
  ASSERT_TRUE(RunUntil([&] { return GameController::instance() && GameController::instance() != first; }, 5.5))
      << "the game scene reloads behind the video";
  RunFrames(3);
  EXPECT_TRUE(Adverts().isShowing());
  EXPECT_EQ(Time().time, gameTime) << "no game time passes during the video, the reload included";
  ASSERT_TRUE(RunUntil([&] { return !Adverts().isShowing(); }, 6));
  // One more frame lets the end of the video reach the advert manager, which then gives the time
  // scale back.
  RunFrames(1);
  EXPECT_FALSE(Ads_Manager::IsVideoPlaying());
  EXPECT_EQ(Time().timeScale, 1);
  const double after = Time().time;
  RunSeconds(0.5);
  EXPECT_GT(Time().time, after);
}

TEST_F(AdvertTest, OneVideoARunByDefaultAndWithMoreAllowedNotSoonerThanTheFrequency) {
  RunFrames(2);
  ASSERT_TRUE(Ads_Manager::IsVideoAvailable(VideoType::Default));
  Ads_Manager::ShowVideo(VideoType::Default, 0);
  RunFrames(3);
  EXPECT_EQ(Ads_Manager::instance()->adsVideo->VideoWatchedCount(), 1);
  // The limit of one video is shared by both kinds: a default one also uses up the rewarded one.
  EXPECT_FALSE(Ads_Manager::IsVideoAvailable(VideoType::Default));
  EXPECT_FALSE(Ads_Manager::IsVideoAvailable(VideoType::Rewarded));
  // Asking without checking first must be harmless too: the watched count stays at 1.
  Ads_Manager::ShowVideo(VideoType::Rewarded, 0);  // refused
  RunFrames(3);
  EXPECT_EQ(Ads_Manager::instance()->adsVideo->VideoWatchedCount(), 1);

  // Raising the limit takes the first rule out of play, so from here on only the waiting time can
  // refuse a video.
  Ads_Manager::instance()->maxVideo = 3;
  EXPECT_FALSE(Ads_Manager::IsVideoAvailable(VideoType::Rewarded)) << "300 s have not passed";
  RunSeconds(299);
  EXPECT_FALSE(Ads_Manager::IsVideoAvailable(VideoType::Rewarded));
  // 299 + 1.1 = 300.1 s since the video, just past the required 300.
  RunSeconds(1.1);
  EXPECT_TRUE(Ads_Manager::IsVideoAvailable(VideoType::Rewarded));
}

TEST_F(AdvertTest, AFailedVideoGivesGameTimeBackAndTheWindowStaysUsable) {
  Adverts().options().videosFail = true;
  Adverts().options().videoSeconds = 1;
  Korvel::UI_GameOver& over = LoseAtTheFirstCheckpoint();
  ASSERT_TRUE(ContinueOffered(over));
  over.Continue();
  // A video that is going to fail still stops the clock when it starts, so the failure has to set
  // it going again.
  EXPECT_EQ(Time().timeScale, 0);
  // The failure is reported when the video's 1 s is over, so half a second more is enough to see
  // it.
  RunSeconds(1.5);
  EXPECT_TRUE(log.Contains("The ad did not finish due to an error."));
  EXPECT_EQ(Time().timeScale, 1);
}

TEST_F(AdvertTest, AVideoThatNeverBecomesReadyOffersNoContinueAndRestartStillWorks) {
  // Only the banner placement exists, so no video placement can ever become ready.
  Adverts().options().placements = {"banner"};
  Korvel::UI_GameOver& over = LoseAtTheFirstCheckpoint();
  EXPECT_FALSE(ContinueOffered(over)) << "no video, no continue outside the premium edition";
  GameController* first = GameController::instance();
  // The time scale shows that the call did nothing: a video being started would have set it to 0.
  over.Continue();  // ignored
  EXPECT_EQ(Time().timeScale, 1);
  over.restartButton->Press();
  ASSERT_TRUE(RunUntil([&] { return GameController::instance() && GameController::instance() != first; }, 5));

  // Asked for anyway (by a caller that skipped the check), the video is given up after 1 s.
  auto& video = *Ads_Manager::instance()->adsVideo;
  // Goes straight to the video player, past the availability check in the manager.
  video.PlayVideo(VideoType::Default, 0);
  // The two waits lie on either side of the 1 s limit: nothing is logged at 0.85 s, the message is
  // there at 1.15 s.
  RunSeconds(0.85);
  EXPECT_FALSE(log.Contains("COULD NOT LOAD"));
  RunSeconds(0.3);
  EXPECT_TRUE(log.Contains("ADS VIDEO: COULD NOT LOAD \"video\" AFTER 1 SECONDS"));
  // A video that was given up does not count as watched, so it uses up nothing of the allowance.
  EXPECT_EQ(video.VideoWatchedCount(), 0);
}

TEST_F(AdvertTest, ABannerLastsItsDurationUnlessHiddenFirst) {
  RunFrames(2);
  // The arguments are the duration and the delay, both in seconds. This banner would last 10 s but
  // is hidden after about 4.
  Ads_Manager::ShowBanner(10, 0);
  RunFrames(1);
  EXPECT_TRUE(Adverts().isBannerShown());
  EXPECT_EQ(Adverts().bannerPosition(), engine::BannerPosition::TopCenter);
  RunSeconds(4);
  Ads_Manager::HideBanner();
  // Checked with no frame in between, so hiding must not wait for an update.
  EXPECT_FALSE(Adverts().isBannerShown()) << "hidden at once";
  // Due from 1 s to 3 s after the call: absent at 0.9, shown at 1.2 and gone at 3.2.
  Ads_Manager::ShowBanner(2, 1);
  RunSeconds(0.9);
  EXPECT_FALSE(Adverts().isBannerShown()) << "after its delay";
  RunSeconds(0.3);
  EXPECT_TRUE(Adverts().isBannerShown());
  RunSeconds(2);
  EXPECT_FALSE(Adverts().isBannerShown());
}

TEST_F(AdvertTest, ThePremiumEditionStartsNoAdvertAndContinuesWithout) {
  // Set before the mission starts, so that the whole run up to the defeat is played as premium.
  SetPremium();
  Korvel::UI_GameOver& over = LoseAtTheFirstCheckpoint();
  EXPECT_FALSE(Ads_Manager::instance()->IsInitialized());
  EXPECT_FALSE(Adverts().isInitialized()) << "the service is never started";
  EXPECT_FALSE(Ads_Manager::IsVideoAvailable(VideoType::Default));
  EXPECT_FALSE(Adverts().isBannerShown()) << "no banner at the defeat";
  ASSERT_TRUE(ContinueOffered(over)) << "the premium edition continues for free";
  GameController* first = GameController::instance();
  over.Continue();
  // The continue goes directly to the reload: no video is shown, the clock keeps running and
  // nothing is added to the watched count.
  EXPECT_FALSE(Adverts().isShowing());
  EXPECT_EQ(Time().timeScale, 1);
  ASSERT_TRUE(RunUntil([&] { return GameController::instance() && GameController::instance() != first; }, 5));
  EXPECT_EQ(Ads_Manager::instance()->adsVideo->VideoWatchedCount(), 0);
}

}  // namespace
