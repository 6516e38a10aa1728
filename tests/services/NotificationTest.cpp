// The notification scheduled when the game is left: which one, on which channel, a day later.
#include <gtest/gtest.h>

#include "GameSceneTest.h"
#include "core/PlayerData.h"
#include "engine/services/PlatformServices.h"
#include "engine/time/DateTime.h"
#include "services/NotificationManager.h"

namespace {

using Korvel::NotificationManager;
using Korvel::PlayerData;

class NotificationTest : public mission_test::GameSceneTest {
 protected:
  std::vector<engine::Notification> Pending() { return engine::PlatformServices::Get().notifications().Pending(); }
};

TEST_F(NotificationTest, LeavingSchedulesOneForTheNextDayChosenByWhatThePlayerCanDo) {
  struct Case {
    int credits;
    bool missionsDone, expeditionsStarted;
    const char* channel;
    int id;
    const char* title;
  };
  // The first row has everything done and started, so credits alone explain its title. Id 1
  // appears on both channels, so a notification is told apart by channel and id together.
  const Case cases[] = {
      {1'000'000, true, true, "main_channel", 1, "\U0001F31F SKIN AVAILABLE \U0001F31F"},
      {0, false, false, "main_channel", 2, "\U0001F31F MISSION AVAILABLE \U0001F31F"},
      {0, true, false, "main_channel", 3, "\U0001F31F EXPEDITION AVAILABLE \U0001F31F"},
      {0, true, true, "secondary_channel", 1, "\u2728 TURRET READY"},
  };
  RunFrames(2);
  auto& manager = *NotificationManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    PlayerData::current.credits = c.credits;
    for (auto& level : PlayerData::current.levelDatas) level.completed = c.missionsDone;
    for (auto& expedition : PlayerData::current.expeditionDatas) {
      // Unlocked in every row, so the score alone says whether an expedition was started: 0 for
      // no, 0.5 for yes.
      expedition.unlocked = true;
      expedition.scorePercentage = c.expeditionsStarted ? 0.5f : 0;
    }
    // The flag is static and the pending list belongs to the shared platform services, so both
    // carry over between rows; clearing them makes the single notification counted below this
    // row's own.
    NotificationManager::notificationSent = false;
    engine::PlatformServices::Get().notifications().CancelAll();
    const int64_t before = engine::DateTime::Now().Ticks();
    manager.OnApplicationPause(true);
    const auto pending = Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].channel, c.channel);
    EXPECT_EQ(pending[0].id, c.id);
    EXPECT_EQ(pending[0].title, c.title);
    // Ticks become seconds, then hours; the clock was read before the pause, and 0.01 h leaves 36
    // s of slack.
    const double hours = double(pending[0].fireTime.Ticks() - before) / engine::DateTime::kTicksPerSecond / 3600;
    EXPECT_NEAR(hours, 24, 0.01);
  }
}

}  // namespace
