// The notification scheduled when the game is left, over real starts on one data folder: once a
// run whatever the pauses, and cancelled by the next start.
#include <gtest/gtest.h>

#include "LauncherTestSupport.h"
#include "core/PlayerData.h"
#include "engine/services/PlatformServices.h"
#include "flow/OptOutHandler.h"
#include "scenes/ControlLookup.h"

namespace {

using Korvel::SceneReferences;

class NotificationStartsTest : public launcher_test::GameStartsTest {
 protected:
  std::vector<engine::Notification> Pending() { return engine::PlatformServices::Get().notifications().Pending(); }
};

TEST_F(NotificationStartsTest, OneIsScheduledOnLeavingAndTheNextStartCancelsIt) {
  Start();
  ASSERT_TRUE(RunUntilIn(SceneReferences::GameScene));
  ASSERT_TRUE(RunUntil([] { return Korvel::OpenPrivacyWindow() != nullptr; }, 3));
  Korvel::OpenPrivacyWindow()->continueButton->Press();
  EXPECT_TRUE(Pending().empty());
  app().NotifyPause(true);
  ASSERT_EQ(Pending().size(), 1u);
  const std::string first = Pending()[0].title;
  EXPECT_EQ(first, "\U0001F31F MISSION AVAILABLE \U0001F31F") << "nothing completed, nothing affordable";
  EXPECT_TRUE(log.Contains("NOTIFICATION SENT!"));
  Korvel::PlayerData::current.credits = 1'000'000;  // the situation changes; the run's one stays
  app().NotifyPause(false);
  app().NotifyPause(true);
  ASSERT_EQ(Pending().size(), 1u);
  EXPECT_EQ(Pending()[0].title, first);
  Quit();

  Start();
  RunFrames(1);
  EXPECT_EQ(Pending().size(), 1u) << "kept in the data folder until the game starts again";
  ASSERT_TRUE(RunUntilIn(SceneReferences::MenuScene));
  EXPECT_TRUE(Pending().empty()) << "cancelled by the start";
  EXPECT_EQ(engine::PlatformServices::Get().notifications().channels().size(), 2u);
}

}  // namespace
