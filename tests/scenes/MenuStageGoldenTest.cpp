// An offscreen picture of the menu stage at phone size against its stored reference
// (tests/scenes/data). The set is shown 1.5 s in with game time then frozen, so the drifting
// scenery stands still for the shot.
//
// To store a new reference after a deliberate change of the look:
//   KORVEL_UPDATE_REFERENCE=1 build/dev/tests/tests_scenes --gtest_filter=*MenuStagePicture*
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "EngineFixture.h"
#include "PictureCompare.h"
#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "scenes/MenuStage.h"

#ifdef KORVEL_HAS_DESKTOP
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/PngFile.h"
#endif

namespace {

// Draws the menu stage offscreen through the real desktop backend, halves the picture and compares
// it with a stored one. The stage runs on game time to 1.5 s and is then frozen, while ticking
// goes on until the backend has taken its shot and asks to quit. A run in update mode writes the
// halved picture as the new reference and compares nothing.
constexpr int kWidth = 390, kHeight = 844, kShrink = 2;

#ifdef KORVEL_HAS_DESKTOP
TEST(MenuStagePicture, MatchesItsReferenceAtPhoneSize) {
  // The last argument 0 keeps a driver already chosen in the environment.
  setenv("ALSOFT_DRIVERS", "null", 0);
  testing_support::TempFolder folder;
  const std::string shot = (folder.path() / "stage.png").string();
  engine::DesktopOptions options;
  options.offscreen = true;
  options.vsync = false;
  options.width = kWidth;
  options.height = kHeight;
  options.screenshot = shot;
  options.screenshotAfter = 2.5;
  auto desk = std::make_unique<engine::DesktopBackend>(options);
  // Taken before the move: the app owns the backend from here on, and hasContext() is still needed
  // if Init fails.
  engine::DesktopBackend* backend = desk.get();
  engine::App app(std::move(desk));
  if (!app.Init()) {
    // A machine that cannot make a GL context skips the test, but a failed start with a context is
    // a real failure.
    ASSERT_FALSE(backend->hasContext()) << "the GL context opened but the renderer did not start (see the log)";
    GTEST_SKIP() << "no EGL display can be made here (SDL offscreen driver with Mesa)";
  }
  app.engine().RegisterScene("MenuStage", [](engine::Scene& scene) { Korvel::BuildMenuStage(scene); });
  app.engine().LoadScene("MenuStage");
  ASSERT_TRUE(app.RunUntil([&] { return app.engine().time().time >= 1.5; }, 10));
  app.engine().time().timeScale = 0;
  for (int frame = 0; frame < 100000 && !app.quitRequested(); ++frame) app.Tick();
  ASSERT_TRUE(app.quitRequested()) << "the picture was not taken";

  testing_support::Picture picture;
  ASSERT_TRUE(testing_support::LoadPng(shot, picture));
  ASSERT_EQ(picture.width, kWidth);
  ASSERT_EQ(picture.height, kHeight);
  const testing_support::Picture small = testing_support::BoxDown(picture, kShrink);
  const std::string reference = std::string(KORVEL_SOURCE_DIR) + "/tests/scenes/data/menu_stage_390x844.png";
  if (const char* update = std::getenv("KORVEL_UPDATE_REFERENCE"); update && *update == '1') {
    std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
    ASSERT_TRUE(engine::WritePng(reference, small.width, small.height, small.rgba));
    GTEST_SKIP() << "wrote a new reference picture to " << reference;
  }
  testing_support::Picture stored;
  ASSERT_TRUE(testing_support::LoadPng(reference, stored)) << "the reference picture " << reference << " is missing";
  // The stored file holds the halved picture, despite the full size in its name, so it is measured
  // against small.
  ASSERT_EQ(stored.width, small.width);
  ASSERT_EQ(stored.height, small.height);
  const testing_support::PictureDifference d = testing_support::Compare(small, stored);
  EXPECT_LE(d.meanError, 2.0) << "the stage drifted from its reference";
  // Halved to 195 x 422 there are 82,290 pixels, so about 329 may be far off.
  EXPECT_LE(d.farShare, 0.004) << d.farShare * 100 << " % of the pixels differ by more than 40 levels";
  // Repeats the two limits above, so change them together.
  if (d.meanError > 2.0 || d.farShare > 0.004) {
    const auto keep = std::filesystem::temp_directory_path() / "korvel-actual-menu_stage_390x844.png";
    engine::WritePng(keep.string(), small.width, small.height, small.rgba);
    ADD_FAILURE() << "the picture drawn is kept in " << keep;
  }
}
#endif

}  // namespace
