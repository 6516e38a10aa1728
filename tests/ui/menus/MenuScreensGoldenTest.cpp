// Pictures of the settings screen (as the menu shows it, with its tabs) and of the news screen
// (its list, then a message) at a phone's size against stored references in
// tests/ui/menus/data. Drawn offscreen (SDL's offscreen driver: EGL + Mesa), 2 x 2 box-filtered
// before the comparison. One window per test and process (CTest runs each test on its own): the
// interface's pictures go up to the first window's GL textures only.
//
// To store new references after a deliberate change of the look:
//   KORVEL_UPDATE_REFERENCE=1 build/dev/tests/tests_ui_menus --gtest_filter=*Golden*
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "EngineFixture.h"
#include "PictureCompare.h"
#include "ShippedContent.h"
#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "engine/ui/Image.h"
#include "scenes/NewsScreen.h"
#include "scenes/PersistentRoot.h"
#include "scenes/SettingsScreen.h"
#include "ui/menus/UI_News.h"
#include "ui/menus/UI_Settings.h"
#include "ui/style/Style.h"

#ifdef KORVEL_HAS_DESKTOP
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/PngFile.h"

namespace {

constexpr int kWidth = 390, kHeight = 844;

class MenuScreensGoldenTest : public ::testing::Test {
 protected:
  MenuScreensGoldenTest() {
    engine::log::SetStderrLevel(engine::LogLevel::Warning);
    engine::app::SetDataFolder(data.path());
  }

  // Draws the scene `build` makes and writes the frame at `shotAt` s; false when no EGL context
  // can be made here (the test skips).
  bool Shoot(double shotAt, const std::function<void(engine::Scene&)>& build) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    engine::DesktopOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.width = kWidth;
    options.height = kHeight;
    options.screenshot = ShotPath();
    options.screenshotAfter = shotAt;
    auto desk = std::make_unique<engine::DesktopBackend>(options);
    engine::DesktopBackend* backend = desk.get();
    engine::App app(std::move(desk));
    if (!app.Init()) {
      EXPECT_FALSE(backend->hasContext()) << "the GL context opened but the renderer did not start";
      return false;
    }
    auto content = test_support::ShippedContent();
    Korvel::CreatePersistentRoot(app.engine(), content);
    Korvel::PreparePlayerRecord(*content);
    app.engine().RegisterScene("Screens", build);
    app.engine().LoadScene("Screens");
    for (int frame = 0; frame < 100000 && !app.quitRequested(); ++frame) app.Tick();
    EXPECT_TRUE(app.quitRequested()) << "no picture was written";
    return true;
  }

  void ExpectMatchesReference(const std::string& name) {
    using testing_support::Picture;
    Picture shot;
    ASSERT_TRUE(testing_support::LoadPng(ShotPath(), shot));
    const Picture small = testing_support::BoxDown(shot, 2);
    const std::string reference = std::string(KORVEL_SOURCE_DIR) + "/tests/ui/menus/data/" + name;
    if (const char* update = std::getenv("KORVEL_UPDATE_REFERENCE"); update && *update == '1') {
      std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
      ASSERT_TRUE(engine::WritePng(reference, small.width, small.height, small.rgba));
      GTEST_SKIP() << "wrote a new reference picture to " << reference;
    }
    Picture stored;
    ASSERT_TRUE(testing_support::LoadPng(reference, stored)) << "the reference picture " << reference << " is missing";
    ASSERT_EQ(stored.width, small.width);
    ASSERT_EQ(stored.height, small.height);
    const testing_support::PictureDifference d = testing_support::Compare(small, stored);
    EXPECT_LE(d.meanError, 2.0) << "the picture drifted from " << reference;
    EXPECT_LE(d.farShare, 0.004) << d.farShare * 100 << " % of the pixels differ by more than 40 levels";
    if (d.meanError > 2.0 || d.farShare > 0.004) {
      const std::string keep = (std::filesystem::temp_directory_path() / ("korvel-actual-" + name)).string();
      engine::WritePng(keep, small.width, small.height, small.rgba);
      ADD_FAILURE() << "the picture drawn is kept in " << keep;
    }
  }

  std::string ShotPath() const { return (data.path() / "shot.png").string(); }
  testing_support::TempFolder data;
};

// What lies under the screens in the menu: the space background.
void Backdrop(engine::Scene& scene) {
  engine::GameObject& canvas = Korvel::style::MakeCanvas(scene, "Backdrop", 0);
  auto& image = Korvel::style::Stretched(canvas, "Space").AddComponent<engine::ui::Image>();
  image.SetSprite("Gradient");
  image.SetColor(Korvel::style::kSpaceHigh);
}

TEST_F(MenuScreensGoldenTest, SettingsWithItsTabs) {
  const bool drawn = Shoot(1.0, [](engine::Scene& scene) {
    Backdrop(scene);
    Korvel::UI_Settings& settings = Korvel::BuildSettingsScreen(scene);
    settings.EnableCredits(true);
    settings.OpenSettings();
  });
  if (!drawn) GTEST_SKIP() << "no EGL display can be made here";
  ExpectMatchesReference("settings.png");
}

// Opens the news window on its first frame, on the list or on its second message.
class OpenNews : public engine::Component {
 public:
  engine::Ref<Korvel::UI_News> news;
  bool message = false;
  void Start() override {
    news->OpenPanel();
    if (message) news->OpenMessage(1);
  }
};

void NewsScene(engine::Scene& scene, bool message) {
  Backdrop(scene);
  engine::GameObject& canvas = Korvel::style::MakeCanvas(scene, "Menu", 10);
  auto& open = canvas.AddComponent<OpenNews>();
  open.news = &Korvel::BuildNewsScreen(canvas);
  open.message = message;
}

TEST_F(MenuScreensGoldenTest, NewsList) {
  if (!Shoot(1.0, [](engine::Scene& scene) { NewsScene(scene, false); })) GTEST_SKIP() << "no EGL display here";
  ExpectMatchesReference("news_list.png");
}

TEST_F(MenuScreensGoldenTest, NewsMessage) {
  if (!Shoot(1.0, [](engine::Scene& scene) { NewsScene(scene, true); })) GTEST_SKIP() << "no EGL display here";
  ExpectMatchesReference("news_message.png");
}

}  // namespace

#endif
