// The ten achievements tracked on the real persistent root: won missions through the real mission
// controller (headless game scene), the asteroids' class-wide events, and a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyTestKit.h"
#include "GameSceneTest.h"
#include "economy/AchievementManager.h"
#include "economy/GameFeedback.h"
#include "mission/LevelProgress.h"
#include "obstacles/Asteroid.h"
#include "obstacles/AsteroidCollision.h"

namespace economy_test {
namespace {

using Korvel::AchievementManager;
using Korvel::GameFeedback;

// The shipped achievements' credits and targets, by id.
constexpr int kCredits[10] = {500, 500, 300, 300, 300, 300, 1000, 500, 1000, 2000};

// Keeps just the unlock notices, so the victory's own notice does not get in the way. The prefix
// is 21 characters long with its line break, so an entry comes out as title and amount, such as
// "WITHOUT A SCRATCH 500".
std::vector<std::string> AchievementNotices() {
  std::vector<std::string> notices;
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  for (const Korvel::Feedback& f : GameFeedback::Feedbacks())
    if (f.Message.rfind("ACHIEVEMENT UNLOCKED\n", 0) == 0)
      notices.push_back(f.Message.substr(21) + " " + std::to_string(f.TransactionValue));
  return notices;
}

class AchievementPlay : public mission_test::GameSceneTest {
 protected:
  // The base set-up comes first because the manager's instance is used here. The listener is added
  // before Init, so no unlock can slip past it.
  void SetUp() override {
    GameSceneTest::SetUp();
    AchievementManager::OnUnlockAchievement.Subscribe([this](const std::string& title) { unlocked.push_back(title); });
    AchievementManager::Instance()->Init();
  }
  // The id doubles as the index into the record. The entry is looked up afresh on each call, so a
  // check sees the progress as it stands at that moment.
  static const Korvel::PlayerData::AchievementData& Entry(int id) {
    return Korvel::PlayerData::current.achievementDatas[size_t(id)];
  }
  // Plays the mission to its victory; returns the credits it paid (its own notice's amount).
  int Win(std::shared_ptr<const Korvel::LevelData> level, bool fresh = true) {
    // With `fresh` false the progress prepared by the caller is kept, which is how the resumed
    // mission below is started.
    Play(std::move(level), fresh);
    // The run may also end in a defeat, so the victory is checked separately on the next line.
    EXPECT_TRUE(RunToVictoryOrDefeat());
    EXPECT_TRUE(Korvel::GameController::instance()->levelCompleted);
    // Searched from the newest notice back: earlier victories stay in the list, and a test that
    // wins twice needs the amount of the second win. Unlock notices lying around it are passed
    // over.
    for (auto f = GameFeedback::Feedbacks().rbegin(); f != GameFeedback::Feedbacks().rend(); ++f)
      if (f->Message.find(" COMPLETED") != std::string::npos) return f->TransactionValue;
    ADD_FAILURE() << "no notice of the victory";
    return 0;
  }
  // Level ids count from zero, so 9 is the tenth mission. Apart from the id it plays like the
  // other test missions.
  static std::shared_ptr<Korvel::LevelData> TenthMission() {
    auto level = mission_test::EmptyWavesMission();
    level->levelID = 9;
    return level;
  }
  // Titles in the order they were unlocked, gathered over the whole test. They come in mixed case,
  // while the notices carry the same titles in capitals.
  std::vector<std::string> unlocked;
};

// The player starts with no credits, so after the first win the balance is exactly the mission's
// pay plus 500.
TEST_F(AchievementPlay, AVictoryUntouchedPaysOnce) {
  const int paid = Win(mission_test::EmptyWavesMission());
  EXPECT_TRUE(Entry(0).unlocked);
  EXPECT_FLOAT_EQ(Entry(0).progress, 1);
  EXPECT_EQ(Credits(), paid + kCredits[0]);
  EXPECT_EQ(unlocked, std::vector<std::string>{"Without a Scratch"});
  EXPECT_EQ(AchievementNotices(), std::vector<std::string>{"WITHOUT A SCRATCH 500"});

  // The second win is just as untouched as the first, so the balance may grow by the mission's pay
  // alone and no second title may arrive.
  const int before = Credits();
  const int paidAgain = Win(mission_test::EmptyWavesMission());
  EXPECT_EQ(Credits(), before + paidAgain) << "an unlocked achievement pays no more";
  EXPECT_EQ(unlocked.size(), 1u);
}

TEST_F(AchievementPlay, TheLastWaveWithTheHullAtZero) {
  Korvel::GameController& game = Play(mission_test::EmptyWavesMission());
  // Subscribed after Play because the wave controller belongs to the running mission. The handler
  // is called at every wave's start and acts in the last one only.
  game._WaveController()->StartWaveEvent.Subscribe([&] {
    if (!game._WaveController()->IsLastWave()) return;
    // Two hits of 9.99 and 0.02 make 10.01 in all: the first leaves a sliver of hull, the second
    // uses it up without ending the mission.
    ShipHealthOf(game).TakeDamage(9.99f);
    ShipHealthOf(game).TakeDamage(0.02f);  // hull at zero, the reserve still holds
  });
  ASSERT_TRUE(RunToVictoryOrDefeat());
  EXPECT_TRUE(Entry(1).unlocked);
  EXPECT_FALSE(Entry(0).unlocked) << "the ship was hit";
  EXPECT_EQ(unlocked, std::vector<std::string>{"Hanging by a Thread"});
}

TEST_F(AchievementPlay, TheTenthMissionCountsOnlyInOneGo) {
  // Resumed from a checkpoint: the mission controller raises nothing for it.
  Korvel::LevelProgress::instance()->ResetProgress();
  // Order matters: the old progress is cleared, checkpoint 1 is added, and only then is it saved
  // as the point to resume from.
  Korvel::LevelProgress::instance()->AddProgress(Korvel::ProgressData(1, 0));
  Korvel::LevelProgress::instance()->SaveCurrentProgress();  // as a continue does
  Win(TenthMission(), false);
  EXPECT_FALSE(Entry(6).unlocked);

  // The opposite case: played in one go, but not the tenth mission. Together with the resumed win
  // it shows that neither condition is enough alone.
  Win(mission_test::EmptyWavesMission());  // levelID 2, in one go
  EXPECT_FALSE(Entry(6).unlocked);

  // Taken after the two earlier wins, so that their pay and any other unlock they brought stay out
  // of the sum.
  const int before = Credits();
  const int paid = Win(TenthMission());
  EXPECT_TRUE(Entry(6).unlocked);
  EXPECT_EQ(Credits(), before + paid + kCredits[6]);
  EXPECT_EQ(AchievementNotices().back(), "NO SECOND CHANCE 1000");
}

// The star counts run over missions 0 to 9 when a mission is won, after its stars are booked.
TEST_F(AchievementPlay, StarCountsOverTheFirstTenMissions) {
  // A reference into the live record, so the stars written here are what the manager counts at the
  // next victory.
  auto& levels = Korvel::PlayerData::current.levelDatas;
  // Index 11 is written below, so the test stops here if the record has fewer than twelve
  // missions.
  ASSERT_GE(levels.size(), 12u);
  for (size_t i = 0; i < 9; ++i) levels[i].stars = 3;
  levels[11].stars = 3;  // past the tenth: never counted
  Win(mission_test::EmptyWavesMission());
  // Nine missions with three stars each give 9, 18 and 27, that is one, two and three per mission.
  // Were mission 11 counted as well, the counts would be 10, 20 and 30 and all three would unlock
  // too early.
  EXPECT_FLOAT_EQ(Entry(7).progress, 9);
  EXPECT_FLOAT_EQ(Entry(8).progress, 18);
  EXPECT_FLOAT_EQ(Entry(9).progress, 27);
  for (int id : {7, 8, 9}) EXPECT_FALSE(Entry(id).unlocked) << id;

  // Writing the stars unlocks nothing by itself. The win that follows is of another mission, which
  // has its three stars already; it merely sets off the count.
  levels[9].stars = 3;
  const int before = Credits();
  const int paid = Win(mission_test::EmptyWavesMission());
  for (int id : {7, 8, 9}) EXPECT_TRUE(Entry(id).unlocked) << id;
  EXPECT_FLOAT_EQ(Entry(9).progress, 30);
  // All three pay at the same victory: 500 + 1000 + 2000 = 3500 on top of the mission's pay.
  EXPECT_EQ(Credits(), before + paid + kCredits[7] + kCredits[8] + kCredits[9]);
  // Only the last three titles are compared, since the first win of this test has already unlocked
  // one for an untouched ship.
  EXPECT_EQ(std::vector<std::string>(unlocked.end() - 3, unlocked.end()),
            (std::vector<std::string>{"Stargazer", "Rising Star", "Constellation"}));
}

TEST_F(AchievementPlay, AsteroidsDestroyedOneWayOrAnotherCountToTheirTarget) {
  struct Case {
    int id;
    engine::Event<>* event;
  };
  // The events are static, so they can be raised without any asteroid in the scene. The order of
  // the cases is also the order of the notices expected at the end.
  for (Case c : {Case{2, &Korvel::AsteroidCollision::AsteroidKilledByOtherAsteroidEvent},
                 Case{3, &Korvel::Asteroid::DestroyedByEnergyParticleEvent},
                 Case{4, &Korvel::Asteroid::DestroyedByElectricCloudEvent},
                 Case{5, &Korvel::Asteroid::DestoyedByCrystalEvent}}) {
    SCOPED_TRACE(c.id);
    const int before = Credits();
    // Nineteen leave the count one short of the target of 20. The next one unlocks, and the one
    // after that must change neither the progress nor the credits.
    for (int i = 0; i < 19; ++i) c.event->Invoke();
    EXPECT_FLOAT_EQ(Entry(c.id).progress, 19);
    EXPECT_FALSE(Entry(c.id).unlocked);
    c.event->Invoke();
    EXPECT_TRUE(Entry(c.id).unlocked);
    c.event->Invoke();
    EXPECT_FLOAT_EQ(Entry(c.id).progress, 20) << "nothing counts past the unlock";
    EXPECT_EQ(Credits(), before + kCredits[c.id]);
  }
  EXPECT_EQ(AchievementNotices(),
            (std::vector<std::string>{"COSMIC BILLIARDS 300", "OVERCHARGED 300", "STORM CHASER 300", "SHATTERED 300"}));
  for (int id : {0, 1, 6, 7, 8, 9}) EXPECT_FALSE(Entry(id).unlocked) << id;
}

// What a run unlocked is stored with the record; the next run neither tracks nor pays it again.
TEST_F(RestartTest, AnUnlockIsPaidOnceAcrossRestarts) {
  Start();
  // Twenty events complete achievement 3, while the single one after them leaves achievement 4
  // locked at 1. The restart thus has a finished and an unfinished count to bring back.
  for (int i = 0; i < 20; ++i) Korvel::Asteroid::DestroyedByEnergyParticleEvent.Invoke();
  Korvel::Asteroid::DestroyedByElectricCloudEvent.Invoke();
  ASSERT_EQ(Player().credits, kCredits[3]);
  // The next Start drops the engine and loads the records from the folder, so whatever is not
  // saved here is lost.
  Save();

  Start();
  EXPECT_TRUE(Player().achievementDatas[3].unlocked);
  EXPECT_EQ(Player().credits, kCredits[3]);
  // Twice the target, so even a count begun again from zero would reach it and show up as a second
  // payment.
  for (int i = 0; i < 40; ++i) Korvel::Asteroid::DestroyedByEnergyParticleEvent.Invoke();
  EXPECT_EQ(Player().credits, kCredits[3]) << "paid again after the restart";
  Korvel::Asteroid::DestroyedByElectricCloudEvent.Invoke();
  EXPECT_FLOAT_EQ(Player().achievementDatas[4].progress, 2) << "a locked one goes on from its stored progress";
  EXPECT_TRUE(AchievementNotices().empty());
}

}  // namespace
}  // namespace economy_test
