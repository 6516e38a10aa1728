// The dashboard against hand-made records: the progression, the corporations, the two browsers
// and the name typed on the on-screen keyboard.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TextFit.h"
#include "MenuScreensKit.h"
#include "core/GlobalData.h"
#include "core/GlobalMethod.h"
#include "engine/input/Input.h"
#include "engine/ui/Utf8.h"
#include "ui/menus/UI_Dashboard.h"

namespace menu_test {
namespace {

using Korvel::PlayerData;
using Korvel::UI_Dashboard;

// A record with `missions` entries (completed ones given by their stars) and `achievements`
// entries of which the first `unlocked` are unlocked.
PlayerData Record(int missions, std::vector<int> completedStars, int achievements, int unlocked) {
  PlayerData player;
  // Missions past the end of `completedStars` keep a default record, so Record(4, {3, 0}, ...)
  // gives two completed missions and two untouched ones. Stars beyond `missions` are never read.
  for (int i = 0; i < missions; ++i)
    player.levelDatas.Add(size_t(i) < completedStars.size()
                              ? PlayerData::PlayerLevelData{true, true, 100, completedStars[size_t(i)]}
                              : PlayerData::PlayerLevelData{});
  for (int i = 0; i < achievements; ++i) player.achievementDatas.Add({0, 0, i < unlocked});
  return player;
}

// The expected fractions pin the mission points to 100, 50, 25 and 10 for 3, 2, 1 and 0 stars on a
// completed mission. Each list is averaged over all its entries, untouched ones included, and the
// two averages then weigh the same.
TEST(DashboardProgression, MissionAndAchievementPointsAveragedAndHalved) {
  struct Case {
    const char* what;
    PlayerData player;
    float fraction;
  };
  // First case: missions (100 + 10) / 4 = 27.5, achievements 2 of 8 = 25, so (27.5 + 25) / 2 =
  // 26.25 %. Third case: (25 + 50) / 2 = 37.5 and 0 give 18.75 %. In the last, the 5 stars add 0
  // but the mission still counts in the divisor: 100 / 2 = 50, halved to 25 %.
  const Case cases[] = {
      {"3 and 0 stars of 4, 2 of 8 achievements", Record(4, {3, 0}, 8, 2), 0.2625f},
      {"everything", Record(3, {3, 3, 3}, 5, 5), 1},
      {"1 and 2 stars, no achievement", Record(2, {1, 2}, 4, 0), 0.1875f},
      {"nothing done", Record(12, {}, 10, 0), 0},
      {"empty lists count as nothing", Record(0, {}, 0, 0), 0},
      {"a star count no victory books adds nothing", Record(2, {5, 3}, 2, 0), 0.25f},
  };
  for (const Case& c : cases) EXPECT_NEAR(UI_Dashboard::ProgressionFraction(c.player), c.fraction, 1e-6f) << c.what;
}

TEST(DashboardName, TypedNamesArePrintableTrimmedAndAtMostTwentyCharacters) {
  struct Case {
    std::string typed, name;
  };
  // Control characters are dropped, not turned into spaces, so the newline leaves "Nova" in one
  // piece. Only the escape byte goes from the colour sequence; the printable "[31m" after it
  // stays. Spaces are trimmed at the ends only, and bytes that are not valid UTF-8 leave nothing
  // behind.
  const Case cases[] = {
      {"Nova", "Nova"},
      {"   Nova  Prime \t ", "Nova  Prime"},
      {"No\nva\x07\x1b[31m", "Nova[31m"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
      {"Élodie Ørsted-Ðoàn Nguyễn", "Élodie Ørsted-Ðoàn N"},  // counted in characters, not bytes
      {"Nineteen characters ", "Nineteen characters"},
      {"\xff\xfe", ""},
      {"   ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UI_Dashboard::CleanName(c.typed), c.name) << c.typed;
}

// Tests write to Player() first and call OpenDashboard() after, because the panel takes its values
// from the record when it opens.
class DashboardTest : public MenuScreensTest {
 protected:
  void SetUp() override { Start(); }
  UI_Dashboard& Dashboard() { return *UI_Dashboard::instance(); }
  // A failed ASSERT here leaves only this helper; the calling test goes on after it.
  void OpenDashboard() {
    OpenMenu();
    RunFrames(1);
    ASSERT_TRUE(Tap(Dashboard().dashboardButton));
    RunSeconds(0.4);
    ASSERT_TRUE(Dashboard().openDashboard());
  }
  void Type(const std::string& text) {
    engine().input().PushText(text);
    RunFrames(1);
  }
  // Press and release fall in separate frames, so the key is up again before the next entry
  // presses it.
  void Key(int key) {
    engine().input().PushKey(key, true);
    RunFrames(1);
    engine().input().PushKey(key, false);
    RunFrames(1);
  }
};

TEST_F(DashboardTest, TheProfileAndCorporationsReadTheRecord) {
  // 12 missions: 1 at 3 stars, 1 at 2, 1 at 0 stars; 3 of 10 achievements.
  Player().levelDatas[0] = {true, true, 5000, 3};
  Player().levelDatas[1] = {true, true, 4000, 2};
  Player().levelDatas[2] = {true, true, 300, 0};
  // Unlocked but not completed: it adds no points, so the mission sum stays at 160.
  Player().levelDatas[3].unlocked = true;
  for (int i : {0, 4, 9}) Player().achievementDatas[size_t(i)] = {0, 1, true};
  Player().credits = 123456;
  Player().playerName = "Vega";
  // Gives 1, 11, 21 and 31 points, all different, so a line that shows another corporation's
  // points is caught.
  for (int id = 0; id < 4; ++id) Player().corporationDatas[size_t(id)].corporationPoints = 10 * id + 1;
  OpenDashboard();
  UI_Dashboard& dashboard = Dashboard();
  EXPECT_TRUE(test_support::Reaches(dashboard.profileButton->gameObject())) << "the panel is up, over the start panel";
  test_support::ExpectSceneTextsInsideTheirBoxes(engine());

  // Missions (100 + 50 + 10) / 12 = 13.33, achievements 300 / 10 = 30: 21.67 %.
  EXPECT_EQ(dashboard.progressionPercentageText->text(), "21%");
  // The slider keeps the fraction that the text cuts off: 21.67 % reads "21%", not "22%".
  EXPECT_NEAR(dashboard.progressionSlider->value(), 0.21667f, 1e-4f);
  EXPECT_EQ(dashboard.profileText->text(), "Vega");
  EXPECT_EQ(dashboard.playerCreditsText->text(), "123,456");

  const auto& corporations = Korvel::GlobalData::Instance()->CorporationsDataDic();
  ASSERT_EQ(dashboard.corporationLines().size(), 4u);
  // Lines follow `corporationsOrder` while the records are indexed by id, so the expected points
  // come from the corporation's id and not from `i`.
  for (size_t i = 0; i < 4; ++i) {
    const auto& line = *dashboard.corporationLines()[i];
    const auto& corporation = *corporations.at(dashboard.corporationsOrder[i]);
    SCOPED_TRACE(corporation.title);
    EXPECT_EQ(line.corporationPointText->text(), std::to_string(10 * corporation.id + 1));
    EXPECT_EQ(line.corporationTitleText->color(), corporation.corporationColor);
    // Checks both ways at once: the title of corporation 0 must contain the word, and the other
    // titles must not.
    EXPECT_NE(line.corporationTitleText->text().find("EXPLORIA") == std::string::npos, corporation.id == 0);
  }

  // A second opening refreshes the profile and makes no second set of lines.
  ASSERT_TRUE(Tap(dashboard.closeButton));
  RunSeconds(0.4);
  EXPECT_FALSE(dashboard.openDashboard());
  Player().credits = 7;
  ASSERT_TRUE(Tap(dashboard.dashboardButton));
  // Read with no wait after the tap: the profile is refreshed as the panel starts to open, not
  // once it is fully in.
  EXPECT_EQ(dashboard.playerCreditsText->text(), "7");
  EXPECT_EQ(dashboard.corporationLines().size(), 4u);
}

TEST_F(DashboardTest, TheBrowsersLoopThroughMissionsAndAchievements) {
  Player().levelDatas[0] = {true, true, 5000, 2};
  Player().achievementDatas[2].progress = 2.5f;
  Player().achievementDatas[1] = {0, 1, true};
  OpenDashboard();
  UI_Dashboard& dashboard = Dashboard();
  EXPECT_EQ(dashboard.missionNameText->text(), "MISSION 1");
  EXPECT_TRUE(Shown(dashboard.highScoreContainer));
  EXPECT_FALSE(Shown(dashboard.lockIcon));
  EXPECT_EQ(dashboard.highScoreText->text(), "5000");
  EXPECT_TRUE(dashboard.uiStars->starsAnim[1]->GetBool("Idle"));
  EXPECT_FALSE(dashboard.uiStars->starsAnim[2]->GetBool("Idle"));

  // Mission 12 still has its default record, so it shows the lock in place of stars and high
  // score.
  ASSERT_TRUE(Tap(dashboard.missionSelection.previousButton));
  EXPECT_EQ(dashboard.missionNameText->text(), "MISSION 12") << "wraps to the last";
  EXPECT_TRUE(Shown(dashboard.lockIcon));
  EXPECT_FALSE(Shown(dashboard.starsContainer));
  EXPECT_FALSE(Shown(dashboard.highScoreContainer));
  ASSERT_TRUE(Tap(dashboard.missionSelection.nextButton));
  EXPECT_EQ(dashboard.missionNameText->text(), "MISSION 1") << "and back to the first";

  const auto& catalog = content->achievementDatas;
  ASSERT_TRUE(Tap(dashboard.achievementSelection.nextButton));
  EXPECT_EQ(dashboard.achievementNameText->text(), Korvel::GlobalMethod::ToUpper(catalog[1]->title));
  EXPECT_TRUE(Shown(dashboard.achievementUnlockedContainer));
  EXPECT_FALSE(Shown(dashboard.achievementCreditContainer));
  ASSERT_TRUE(Tap(dashboard.achievementSelection.nextButton));
  EXPECT_EQ(dashboard.achievementDescriptionText->text(), catalog[2]->description);
  EXPECT_FALSE(Shown(dashboard.achievementUnlockedContainer));
  EXPECT_TRUE(Shown(dashboard.achievementCreditContainer));
  EXPECT_EQ(dashboard.achievementCreditsText->text(), Korvel::GlobalMethod::DisplayCredit(catalog[2]->credits));
  // %g writes a whole target without decimals, as 20 and not 20.000000.
  char target[32];
  std::snprintf(target, sizeof target, "%g", double(catalog[2]->targetProgress));
  EXPECT_EQ(dashboard.achievementProgressText->text(), std::string("2.5 / ") + target);
  EXPECT_FLOAT_EQ(dashboard.achievementProgressSlider->value(), 2.5f / catalog[2]->targetProgress);

  // Emptied so that the error found below can only come from the call with index 40.
  log.Clear();
  const std::string shown = dashboard.achievementNameText->text();
  // An index outside the catalog logs an error and leaves the achievement already on show in
  // place.
  dashboard.ShowAchievement(40);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ACHIVEMENT NOT FOUND !"));
  EXPECT_EQ(dashboard.achievementNameText->text(), shown);
}

TEST_F(DashboardTest, ANameTypedOnTheKeyboardReplacesTheOldOneUnlessEmptyOrCancelled) {
  OpenDashboard();
  UI_Dashboard& dashboard = Dashboard();
  EXPECT_EQ(dashboard.profileText->text(), "Gunner Alpha");

  struct Entry {
    std::string typed;
    int endKey;
    std::string name;
  };
  // The entries run in order on one record, so the cancelled and the empty one expect the name the
  // first one left.
  const Entry entries[] = {
      {"  Nova\x01 Prime   ", engine::Input::KeyReturn, "Nova Prime"},
      {"Someone Else", engine::Input::KeyEscape, "Nova Prime"},  // cancelled
      {"    ", engine::Input::KeyReturn, "Nova Prime"},          // empty: the old name stays
      {"A very long name for a gunner", engine::Input::KeyReturn, "A very long name for"},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.typed);
    ASSERT_TRUE(Tap(dashboard.profileButton));
    ASSERT_TRUE(dashboard.startEnterName());
    ASSERT_TRUE(engine().input().keyboard());
    Type(e.typed);
    // The last entry types 29 characters. The limit already holds in the keyboard's own text,
    // before Return, and is counted on decoded characters because a UTF-8 letter can take several
    // bytes.
    EXPECT_LE(engine::ui::DecodeUtf8(engine().input().keyboard()->text()).size(), 20u) << "typing stops at 20";
    Key(e.endKey);
    EXPECT_FALSE(dashboard.startEnterName());
    EXPECT_EQ(Player().playerName.value_or(""), e.name);
    EXPECT_EQ(dashboard.profileText->text(), e.name);
  }

  // Closing the panel while typing keeps the name.
  ASSERT_TRUE(Tap(dashboard.profileButton));
  // No Return follows, so closing the panel acts as a cancel and "Half" never reaches the record.
  Type("Half");
  ASSERT_TRUE(Tap(dashboard.closeButton));
  RunFrames(2);
  EXPECT_FALSE(dashboard.startEnterName());
  EXPECT_EQ(Player().playerName.value_or(""), "A very long name for");
}

}  // namespace
}  // namespace menu_test
