/*
 * Checks that the local notification service keeps its channels and pending notifications in a
 * file and copes when that file is damaged. A restart is imitated by building a second service on
 * the same data directory, so whatever it knows must have come from disk. A channel has to be
 * registered before a notification can be scheduled on it, and the helpers below build both with
 * fire times relative to now.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "EngineFixture.h"
#include "engine/services/LocalNotificationService.h"

using namespace engine;

namespace {

// Works in ticks, so a negative count gives a time in the past: -5 is five minutes ago.
DateTime MinutesFromNow(int64_t minutes) {
  return DateTime::FromTicks(DateTime::Now().Ticks() + minutes * 60 * DateTime::kTicksPerSecond, DateTime::Kind::Local);
}

NotificationChannel Channel(const std::string& id) {
  NotificationChannel c;
  c.id = id;
  c.name = "Rewards";
  c.description = "Get Notifications for rewards";
  c.importance = 4;
  c.vibrationPattern = {150, 50, 150, 50, 150, 50};
  return c;
}

Notification Note(int id, const std::string& channel, const std::string& title, int64_t minutes) {
  Notification n;
  n.id = id;
  n.channel = channel;
  n.title = title;
  n.text = "Gunner, your turret is ready to fight !";
  n.fireTime = MinutesFromNow(minutes);
  n.color = Vec4(1, 0.5f, 0, 1);
  n.bigTextStyle = true;
  return n;
}

using NotificationServiceTest = EngineTest;

TEST_F(NotificationServiceTest, ChannelsAndPendingNotificationsOutliveTheRun) {
  {
    LocalNotificationService service;
    service.RegisterChannel(Channel("main_channel"));
    EXPECT_EQ(service.Schedule(Note(1, "main_channel", "\U0001F31F SKIN AVAILABLE \U0001F31F", 1440)), 1);
    // Id 0 asks the service to choose one; 1 is taken, so the answer is 2.
    EXPECT_EQ(service.Schedule(Note(0, "main_channel", "picked id", 60)), 2);
  }
  LocalNotificationService nextRun;
  ASSERT_EQ(nextRun.channels().size(), 1u);
  EXPECT_EQ(nextRun.channels()[0].vibrationPattern, (std::vector<int64_t>{150, 50, 150, 50, 150, 50}));
  const auto pending = nextRun.Pending();
  ASSERT_EQ(pending.size(), 2u);
  // Due in 60 minutes, this one comes before the one due in 1440, although it was scheduled
  // second.
  EXPECT_EQ(pending[0].title, "picked id");  // soonest first
  EXPECT_EQ(pending[1].title, "\U0001F31F SKIN AVAILABLE \U0001F31F");
  EXPECT_EQ(pending[1].color, Vec4(1, 0.5f, 0, 1));
  EXPECT_TRUE(pending[1].bigTextStyle);
  nextRun.CancelAll();
  // A further instance proves that the cancellation was stored too, not just applied in memory.
  EXPECT_TRUE(LocalNotificationService().Pending().empty());
}

TEST_F(NotificationServiceTest, UnknownChannelIsRefusedAndTheSameIdReplaces) {
  LocalNotificationService service;
  // Real ids start above 0, so a returned 0 tells the caller that nothing was scheduled.
  EXPECT_EQ(service.Schedule(Note(1, "secondary_channel", "lost", 10)), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no channel \"secondary_channel\" is registered"));
  service.RegisterChannel(Channel("secondary_channel"));
  service.Schedule(Note(1, "secondary_channel", "first", 10));
  service.Schedule(Note(1, "secondary_channel", "second", 10));
  ASSERT_EQ(service.Pending().size(), 1u);
  EXPECT_EQ(service.Pending()[0].title, "second");
}

TEST_F(NotificationServiceTest, NotificationsWhoseTimeCameAreGoneAtTheNextStart) {
  {
    LocalNotificationService service;
    service.RegisterChannel(Channel("main_channel"));
    // Scheduling a time already past is harmless here; what counts is that the next service to
    // load the file leaves it out.
    service.Schedule(Note(1, "main_channel", "past", -5));
    service.Schedule(Note(2, "main_channel", "future", 5));
  }
  LocalNotificationService nextRun;
  ASSERT_EQ(nextRun.Pending().size(), 1u);
  EXPECT_EQ(nextRun.Pending()[0].title, "future");
}

TEST_F(NotificationServiceTest, ADamagedFileIsKeptAsideAndTheServiceStartsEmpty) {
  // The samples fail at different depths: the first is not valid JSON, the second parses but is an
  // array, and the third has the right outline with text where a numeric id belongs.
  const char* damaged[] = {
      "{\"channels\": [",                                      // cut short
      "[1, 2, 3]",                                             // not the expected shape
      "{\"channels\": [], \"pending\": [{\"id\": \"one\"}]}",  // a wrong field type
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    // Empties the directory for each sample, since the file set aside for the previous one would
    // otherwise raise the count below to 2.
    for (auto& e : std::filesystem::directory_iterator(dataDir())) std::filesystem::remove_all(e.path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // service reads it.
    std::ofstream(dataDir() / "notifications.json") << text;
    log.Clear();
    LocalNotificationService service;
    EXPECT_TRUE(service.Pending().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
    int kept = 0;
    for (auto& e : std::filesystem::directory_iterator(dataDir()))
      if (e.path().filename().string().starts_with("notifications.json.unreadable")) {
        ++kept;
        std::ifstream in(e.path());
        // The set-aside copy must hold the damaged text unchanged, so that nothing in it is lost.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
      }
    EXPECT_EQ(kept, 1);
    service.RegisterChannel(Channel("main_channel"));  // and it works on from there
    // Reading the channel back through a new instance shows that a usable file has replaced the
    // damaged one.
    EXPECT_EQ(LocalNotificationService().channels().size(), 1u);
  }
}

}  // namespace
