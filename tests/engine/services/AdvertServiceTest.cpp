#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/services/LocalAdvertService.h"
#include "engine/services/PlatformServices.h"

using namespace engine;

namespace {

// A listener as the game writes one: it stops game time when it shows a video and lets it
// run again when the video ends, and notes what it heard with the frame it heard it in.
class VideoListener : public Component, public AdvertListener {
 public:
  std::vector<std::string> heard;
  int64_t base = 0;  // frames are counted from the listener's creation
  void OnAdvertReady(const std::string& p) override { Note("ready " + p); }
  void OnAdvertStarted(const std::string& p) override { Note("started " + p); }
  void OnAdvertFinished(const std::string& p, ShowResult r) override {
    Note("finished " + p + " " + ShowResultName(r));
    GameTime().timeScale = 1;
  }
  void OnAdvertError(const std::string& m) override { Note("error " + m); }
  void ShowVideo(AdvertService& ads, const std::string& placement) {
    ads.Show(placement);
    GameTime().timeScale = 0;  // after Show, as the game does: the finish must not come first
  }

 private:
  void Note(const std::string& what) { heard.push_back(std::to_string(GameTime().frameCount - base) + " " + what); }
};

class AdvertServiceTest : public EngineTest {
 protected:
  LocalAdvertService& UseLocal(double videoSeconds) {
    LocalAdvertService::Options options;
    options.videoSeconds = videoSeconds;
    options.placements = {"video", "banner"};
    auto service = std::make_unique<LocalAdvertService>(PlatformServices::Get().callbacks(), options);
    LocalAdvertService& ref = *service;
    PlatformServices::Get().SetAdverts(std::move(service));
    return ref;
  }
  VideoListener& MakeListener(AdvertService& ads) {
    auto& l = engine().CreateGameObject("ads").AddComponent<VideoListener>();
    l.base = engine().time().frameCount;
    ads.AddListener(l, &l);
    return l;
  }
};

TEST_F(AdvertServiceTest, VideoStartsThenFinishesAfterItsCountdownInRealTime) {
  struct Case {
    double seconds;
    std::vector<std::string> expected;
  } cases[] = {
      // Shown in frame 2: started that frame, finished the next at the earliest.
      {0.0, {"1 ready video", "1 ready banner", "2 started video", "3 finished video Finished"}},
      // The countdown runs in frames 3 to 62: 60 frames of 1/60 s.
      {1.0, {"1 ready video", "1 ready banner", "2 started video", "62 finished video Finished"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    LocalAdvertService& ads = UseLocal(c.seconds);
    VideoListener& listener = MakeListener(ads);
    ads.Initialize("1234567", true);
    RunFrames(1);
    ASSERT_TRUE(ads.IsReady("video"));
    listener.ShowVideo(ads, "video");
    EXPECT_TRUE(ads.isShowing());
    EXPECT_EQ(listener.heard.size(), 2u);  // nothing arrives inside Show
    RunFrames(1);
    EXPECT_EQ(engine().time().timeScale, 0);  // game time stands still while it shows
    RunUntil([&] { return !ads.isShowing(); }, 3);
    RunFrames(1);
    EXPECT_EQ(listener.heard, c.expected);
    EXPECT_EQ(engine().time().timeScale, 1);
    Destroy(&listener.gameObject());
    RunFrames(1);
  }
}

TEST_F(AdvertServiceTest, RequestsThatCannotBeServedAnswerFailedOrError) {
  LocalAdvertService& ads = UseLocal(0);
  VideoListener& listener = MakeListener(ads);
  ads.Show("video");  // not initialised
  RunFrames(1);
  ads.Initialize("", false);
  RunFrames(1);
  ads.Initialize("1234567", false);
  RunFrames(1);
  ads.Show("rewardedVideo");  // not a placement with fill
  RunFrames(1);
  std::vector<std::string> expected = {
      "1 error Show(\"video\") before the service was initialised",
      "2 error cannot initialise without a game id",
      "3 ready video",
      "3 ready banner",
      "4 finished rewardedVideo Failed",
  };
  EXPECT_EQ(listener.heard, expected);
  EXPECT_FALSE(ads.isShowing());
}

TEST_F(AdvertServiceTest, SkipAndFailingVideosEndWithThatResult) {
  LocalAdvertService& ads = UseLocal(30);
  VideoListener& listener = MakeListener(ads);
  ads.Initialize("1234567", false);
  RunFrames(1);
  ads.Show("video");
  RunFrames(2);
  ads.Skip();
  RunFrames(1);
  ads.options().videosFail = true;
  ads.options().videoSeconds = 0;
  ads.Show("video");
  RunFrames(2);
  ASSERT_EQ(listener.heard.size(), 6u);
  EXPECT_EQ(listener.heard[3], "4 finished video Skipped");
  EXPECT_EQ(listener.heard[5], "6 finished video Failed");
}

TEST_F(AdvertServiceTest, BannerShowsWhereItIsPutAndHides) {
  LocalAdvertService& ads = UseLocal(0);
  VideoListener& listener = MakeListener(ads);
  ads.Initialize("1234567", false);
  ads.ShowBanner("banner");  // not loaded yet
  RunFrames(1);
  EXPECT_FALSE(ads.isBannerShown());
  EXPECT_EQ(listener.heard.front(), "1 error the banner placement \"banner\" is not ready");
  ads.SetBannerPosition(BannerPosition::TopCenter);
  ads.ShowBanner("banner");
  EXPECT_TRUE(ads.isBannerShown());
  EXPECT_EQ(ads.bannerPosition(), BannerPosition::TopCenter);
  ads.HideBanner();
  EXPECT_FALSE(ads.isBannerShown());
}

TEST_F(AdvertServiceTest, AnswersForADestroyedListenerAreDropped) {
  LocalAdvertService& ads = UseLocal(0);
  VideoListener& listener = MakeListener(ads);
  ads.Initialize("1234567", false);
  Destroy(&listener.gameObject());
  RunFrames(3);  // the ready answers come after the destroy: nobody is called
  EXPECT_EQ(ads.readyEvent.Count(), 0u);
}

TEST_F(AdvertServiceTest, HeadlessLocalVideosLastNoTime) {
  auto* local = dynamic_cast<LocalAdvertService*>(&PlatformServices::Get().adverts());
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->options().videoSeconds, 0);
}

}  // namespace
