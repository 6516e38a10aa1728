// The menu's notice banner over time: what it shows when, in which colour, and what it leaves in
// the queue.
#include <gtest/gtest.h>

#include <string>

#include "MenuScreensKit.h"
#include "economy/GameFeedback.h"
#include "services/SoundManager.h"
#include "ui/menus/GameMenu.h"
#include "ui/menus/UI_MenuFeedback.h"

namespace menu_test {
namespace {

using Korvel::GameFeedback;
using Korvel::UI_MenuFeedback;

class FeedbackBannerTest : public MenuScreensTest {
 protected:
  void SetUp() override {
    withSounds = true;
    Start();
  }
  UI_MenuFeedback& Banner() {
    engine::GameObject* object = engine().Find("Feedback");
    auto* banner = object ? object->GetComponent<UI_MenuFeedback>() : nullptr;
    EXPECT_TRUE(banner);
    return *banner;
  }
  // Runs until `seconds` of game time have passed since the menu opened.
  void RunUntilMenuTime(double seconds) {
    RunUntil([&] { return engine().time().time - opened_ >= seconds; }, seconds + 5);
  }
  // The banner starts its clock on the scene's first frame, the one after the load.
  void OpenMenuNow() {
    opened_ = engine().time().time;
    OpenMenu();
  }
  std::string Message() { return Banner().feedbackText->text(); }
  float BannerAlpha() { return Banner().feedbackGroup->alpha(); }
  std::string Amount() { return Banner().creditTransactionText->text(); }
  float AmountAlpha() { return Banner().creditTransactionText->color().w; }
  float BackdropAlpha() { return Banner().creditTransactionGroup->alpha(); }

 private:
  double opened_ = 0;
};

TEST_F(FeedbackBannerTest, NoticesQueuedDuringARunShowOneAtATimeOnceTheMenuIsUp) {
  GameFeedback::AddFeedback("MISSION 1 COMPLETED", 1500);
  GameFeedback::AddFeedback("Forge PAINT UNLOCKED", -2500);
  GameFeedback::AddFeedback("Nebula PAINT UNLOCKED");
  const int ticks = Korvel::SoundManager::PlayCount("feedback");
  OpenMenuNow();
  UI_MenuFeedback& banner = Banner();

  RunUntilMenuTime(0.9);
  EXPECT_FALSE(banner.isReady());
  EXPECT_FLOAT_EQ(BannerAlpha(), 0) << "nothing in the menu's first second";
  EXPECT_EQ(GameFeedback::Feedbacks().size(), 3u);

  // Seconds since the menu opened; what the banner shows; the amount, its colour, the queue.
  struct Moment {
    double at;
    const char* message;
    bool bannerUp;
    const char* amount;
    bool amountUp, negative;
    size_t queued;
  };
  const Moment moments[] = {
      {1.1, "MISSION 1 COMPLETED", true, nullptr, true, false, 3},
      {2.2, "MISSION 1 COMPLETED", true, "+1,500", true, false, 3},    // counted up in a second
      {3.9, "MISSION 1 COMPLETED", true, "+1,500", true, false, 3},    // 3 s up
      {4.6, "MISSION 1 COMPLETED", false, "+1,500", false, false, 2},  // faded, and out of the queue
      {6.7, "Forge PAINT UNLOCKED", true, "-2,500", true, true, 2},
      {11.2, "Nebula PAINT UNLOCKED", true, nullptr, false, true, 1},  // a message alone
      {14.5, "Nebula PAINT UNLOCKED", false, nullptr, false, true, 0},
  };
  for (const Moment& m : moments) {
    RunUntilMenuTime(m.at);
    SCOPED_TRACE("at " + std::to_string(m.at) + " s");
    EXPECT_EQ(Message(), m.message);
    EXPECT_EQ(BannerAlpha() > 0.9f, m.bannerUp) << BannerAlpha();
    if (m.amount) {
      EXPECT_EQ(Amount(), m.amount);
    }
    EXPECT_EQ(AmountAlpha() > 0.9f, m.amountUp) << AmountAlpha();
    EXPECT_EQ(BackdropAlpha() > 0.9f, m.amountUp) << "the amount's backdrop goes with it: " << BackdropAlpha();
    if (m.amountUp) {
      EXPECT_EQ(engine::Vec3(Banner().creditTransactionText->color()),
                engine::Vec3(m.negative ? banner.negativeColor : banner.positiveColor));
    }
    EXPECT_EQ(GameFeedback::Feedbacks().size(), m.queued);
  }
  EXPECT_FALSE(banner.feedbackRunning());
  EXPECT_EQ(Korvel::SoundManager::PlayCount("feedback") - ticks, 2) << "one tick sound per amount";

  // One added later shows at once, an amount of 0 shows nothing and is dropped after its turn.
  GameFeedback::AddFeedback(0);
  RunSeconds(0.1);
  EXPECT_TRUE(banner.feedbackRunning());
  EXPECT_FLOAT_EQ(BannerAlpha(), 0);
  EXPECT_LT(AmountAlpha(), 0.1f);
  EXPECT_LT(BackdropAlpha(), 0.1f);
  RunSeconds(3.5);
  EXPECT_TRUE(GameFeedback::Feedbacks().empty());
  EXPECT_EQ(Korvel::SoundManager::PlayCount("feedback") - ticks, 2);
}

TEST_F(FeedbackBannerTest, ABannerWhoseMenuLaunchesARunStopsListening) {
  OpenMenuNow();
  RunUntilMenuTime(1.2);
  ASSERT_TRUE(Banner().isReady());
  Korvel::GameMenu::OnLaunchGame.Invoke();
  GameFeedback::AddFeedback("CONTRACT COMPLETED", 300);
  RunSeconds(0.5);
  EXPECT_FALSE(Banner().feedbackRunning());
  EXPECT_EQ(GameFeedback::Feedbacks().size(), 1u) << "kept for the next visit of the menu";
}

}  // namespace
}  // namespace menu_test
