// Pictures of the menu's three panels and the dashboard at a phone's size (390 x 844) against
// stored references (menu_start.png, menu_map.png, menu_customization.png, menu_dashboard.png in
// tests/ui/menus/data), drawn offscreen (SDL's offscreen driver: EGL + Mesa). The record has
// missions 1 to 3 won, so the chart shows stars, lit and dark links, the current mission and
// locks; the shop shows a paint the player can buy with credits but lacks the fuel units for; the
// dashboard a named player with two achievements and points with two corporations. Game time is frozen for the shot
// (the corporation corner mid-cycle, every opening played). CTest runs one picture a process; a
// window opened after another in the same process draws the same (the interface atlas is made
// again for its renderer).
//
// The expedition panel is shot twice: with its contract (menu_expedition.png) and while the next
// contract waits (menu_expedition_wait.png).
//
// To store new references after a deliberate change of the look:
//   KORVEL_UPDATE_REFERENCE=1 build/dev/tests/tests_ui_menus --gtest_filter=*Golden*
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "PictureCompare.h"
#include "ShippedContent.h"
#include "core/PlayerData.h"
#include "core/SceneReferences.h"
#include "core/ShopUData.h"
#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "expedition/ExpeditionManager.h"
#include "scenes/GameScene.h"
#include "scenes/PersistentRoot.h"
#include "ui/menus/UI_CustomizationShop.h"
#include "ui/menus/UI_Dashboard.h"
#include "ui/menus/UI_MainMenu.h"
#include "ui/menus/UI_MapMenu.h"

#ifdef KORVEL_HAS_DESKTOP
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/PngFile.h"
#endif

namespace {

using Panel = Korvel::UI_MainMenu::PanelName;

constexpr int kWidth = 390, kHeight = 844, kShrink = 2;
constexpr double kShotAt = 1.5;

class MenuGoldenTest : public ::testing::Test {
 protected:
  MenuGoldenTest() {
    engine::log::SetStderrLevel(engine::LogLevel::Warning);
    engine::app::SetDataFolder(data.path());
  }
  std::string ShotPath() const { return (data.path() / "shot.png").string(); }
  // `then` runs once the panel is in (0.6 s), to open what the picture shows on it.
  void Shoot(Panel panel, const std::string& reference, const std::function<void()>& then = {});
  testing_support::TempFolder data;
};

#ifdef KORVEL_HAS_DESKTOP

void ExpectMatchesReference(const std::string& shotPath, const std::string& name) {
  using testing_support::Picture;
  Picture shot;
  ASSERT_TRUE(testing_support::LoadPng(shotPath, shot)) << "the screenshot " << shotPath << " cannot be read";
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);
  const Picture small = testing_support::BoxDown(shot, kShrink);
  const std::string referencePath = std::string(KORVEL_SOURCE_DIR) + "/tests/ui/menus/data/" + name;
  if (const char* update = std::getenv("KORVEL_UPDATE_REFERENCE"); update && *update == '1') {
    std::filesystem::create_directories(std::filesystem::path(referencePath).parent_path());
    ASSERT_TRUE(engine::WritePng(referencePath, small.width, small.height, small.rgba));
    GTEST_SKIP() << "wrote a new reference picture to " << referencePath;
  }
  Picture reference;
  ASSERT_TRUE(testing_support::LoadPng(referencePath, reference)) << "the reference " << referencePath << " is missing";
  ASSERT_EQ(reference.width, small.width);
  ASSERT_EQ(reference.height, small.height);
  const testing_support::PictureDifference d = testing_support::Compare(small, reference);
  EXPECT_LE(d.meanError, 2.0) << "the picture drifted from " << referencePath;
  EXPECT_LE(d.farShare, 0.004) << d.farShare * 100 << " % of the pixels differ by more than 40 levels";
  if (d.meanError > 2.0 || d.farShare > 0.004) {
    const std::string keep = (std::filesystem::temp_directory_path() / ("korvel-actual-" + name)).string();
    engine::WritePng(keep, small.width, small.height, small.rgba);
    ADD_FAILURE() << "the picture drawn is kept in " << keep;
  }
}

void MenuGoldenTest::Shoot(Panel panel, const std::string& reference, const std::function<void()>& then) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  engine::DesktopOptions options;
  options.offscreen = true;
  options.vsync = false;
  options.width = kWidth;
  options.height = kHeight;
  options.screenshot = ShotPath();
  options.screenshotAfter = kShotAt;
  auto desk = std::make_unique<engine::DesktopBackend>(options);
  engine::DesktopBackend* backend = desk.get();
  engine::App app(std::move(desk));
  if (!app.Init()) {
    ASSERT_FALSE(backend->hasContext()) << "the GL context opened but the renderer did not start (see the log)";
    GTEST_SKIP() << "no EGL display can be made here (SDL offscreen driver with Mesa)";
  }
  auto content = test_support::ShippedContent();
  Korvel::CreatePersistentRoot(app.engine(), content);
  Korvel::PreparePlayerRecord(*content);
  for (size_t i = 0; i < 3; ++i) Korvel::PlayerData::current.levelDatas[i] = {true, true, 2000, int(3 - i)};
  Korvel::PlayerData::current.levelDatas[3].unlocked = true;
  Korvel::PlayerData::current.credits = 12500;
  Korvel::PlayerData::current.playerName = "Vega Ortiz";
  Korvel::PlayerData::current.achievementDatas[0] = {0, 1, true};
  Korvel::PlayerData::current.achievementDatas[7] = {0, 3, false};
  Korvel::PlayerData::current.achievementDatas[2] = {0, 20, true};
  Korvel::PlayerData::current.corporationDatas[0].corporationPoints = 14;
  Korvel::PlayerData::current.corporationDatas[3].corporationPoints = 3;
  Korvel::ShopUData::current->fuelUnit = 25;
  Korvel::RegisterGameScene(app.engine(), content, Korvel::GameSceneSettings{.visuals = false});
  app.engine().LoadScene(Korvel::SceneReferences::MenuScene);
  ASSERT_TRUE(
      app.RunUntil([] { return Korvel::UI_MainMenu::Instance() && Korvel::UI_MainMenu::Instance()->started(); }, 2));
  Korvel::UI_MainMenu::Instance()->SelectPanel(panel, false);
  if (panel == Panel::Customization) Korvel::UI_CustomizationShop::Instance()->turretSkinSelection.SelectItem(9);
  if (then) {
    ASSERT_TRUE(app.RunUntil([&] { return app.engine().time().unscaledTime >= 0.6; }, 2));
    then();
  }
  ASSERT_TRUE(app.RunUntil([&] { return app.engine().time().unscaledTime >= kShotAt - 0.3; }, 3));
  app.engine().time().timeScale = 0;
  for (int frame = 0; frame < 100000 && !app.quitRequested(); ++frame) app.Tick();
  ASSERT_TRUE(app.quitRequested()) << "the picture was not taken";
  ExpectMatchesReference(ShotPath(), reference);
}

#else

void MenuGoldenTest::Shoot(Panel, const std::string&, const std::function<void()>&) {
  GTEST_SKIP() << "this build has no window backend";
}

#endif

TEST_F(MenuGoldenTest, StartPanel) { Shoot(Panel::Menu, "menu_start.png"); }
TEST_F(MenuGoldenTest, MapPanel) { Shoot(Panel::Map, "menu_map.png"); }
// A second window in the same process: its renderer gets the glyphs and pictures the first one
// had made (they once came out blank, the atlas handing each write to one renderer only).
TEST_F(MenuGoldenTest, ASecondWindowInTheProcessDrawsTheSame) {
  Shoot(Panel::Map, "menu_map.png");
  Shoot(Panel::Map, "menu_map.png");
}
TEST_F(MenuGoldenTest, CustomizationPanel) { Shoot(Panel::Customization, "menu_customization.png"); }
TEST_F(MenuGoldenTest, Dashboard) {
  Shoot(Panel::Menu, "menu_dashboard.png", [] { Korvel::UI_Dashboard::instance()->Toggle(); });
}

// Expedition 1's panel over the map: its best run so far and the contract on offer.
TEST_F(MenuGoldenTest, ExpeditionPanel) {
  Shoot(Panel::Map, "menu_expedition.png", [] {
    auto& record = Korvel::PlayerData::current.expeditionDatas[0];
    record.bestTime = 151;
    record.scorePercentage = 1.26f;
    Korvel::UI_MapMenu::instance()->expeditionMenu->SelectExpedition(0);
  });
}

// The same panel while the next contract waits: the countdown and the video that skips it.
TEST_F(MenuGoldenTest, ExpeditionPanelWaiting) {
  Shoot(Panel::Map, "menu_expedition_wait.png", [] {
    Korvel::ExpeditionManager::Instance()->GetNextContract(0);
    Korvel::UI_MapMenu::instance()->expeditionMenu->SelectExpedition(0);
  });
}

}  // namespace
