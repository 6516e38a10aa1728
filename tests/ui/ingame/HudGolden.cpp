#include "HudGolden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PictureCompare.h"
#include "ShippedContent.h"
#include "core/SceneReferences.h"
#include "engine/services/LocalAdvertService.h"
#include "engine/services/PlatformServices.h"
#include "scenes/GameScene.h"
#include "scenes/PersistentRoot.h"

#ifdef KORVEL_HAS_DESKTOP
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/PngFile.h"
#endif

namespace hud_golden {

const char* const kNoEgl =
    "no EGL display can be made here (SDL offscreen driver with Mesa); the screen pictures need one";

namespace {
// References are stored at the shrunk size, 195 × 422 for a 390 × 844 shot, so a new factor fails
// the size checks until they are written again.
constexpr int kShrink = 2;
}  // namespace

#ifdef KORVEL_HAS_DESKTOP

OffscreenGame::OffscreenGame(const std::string& shotPath, double shotAt, bool visuals, ScreenSize size) {
  // The last argument 0 leaves a driver already chosen in the environment as it is.
  setenv("ALSOFT_DRIVERS", "null", 0);  // keep the backend's sound off the machine's card
  engine::DesktopOptions options;
  options.offscreen = true;
  options.vsync = false;
  options.width = size.width;
  options.height = size.height;
  options.screenshot = shotPath;
  options.screenshotAfter = shotAt;
  auto desk = std::make_unique<engine::DesktopBackend>(options);
  // Taken before the app takes ownership of the backend, to ask about the context if Init fails.
  engine::DesktopBackend* backend = desk.get();
  auto app = std::make_unique<engine::App>(std::move(desk));
  if (!app->Init()) {
    // app_ stays null on either failure, so engine() and RunUntil must not be called unless
    // Started() holds.
    noContext_ = !backend->hasContext();
    EXPECT_TRUE(noContext_) << "the GL context opened but the renderer did not start (see the log)";
    return;
  }
  app_ = std::move(app);
  auto content = mission_test::ShippedContent();
  Korvel::CreatePersistentRoot(app_->engine(), content);
  // The screens' own look, without the advert banner the end screens and checkpoints show.
  if (auto* adverts = dynamic_cast<engine::LocalAdvertService*>(&engine::PlatformServices::Get().adverts()))
    adverts->options().placements = {"video", "rewardedVideo"};
  Korvel::PreparePlayerRecord(*content);
  Korvel::RegisterGameScene(app_->engine(), content, Korvel::GameSceneSettings{.visuals = visuals});
}

OffscreenGame::~OffscreenGame() = default;

bool OffscreenGame::RunUntil(const std::function<bool()>& condition, double timeout) {
  return app_->RunUntil(condition, timeout);
}

// Call this before the shot time given to the constructor: once the app has asked to quit, no
// frame runs here and the earlier picture counts as success.
bool OffscreenGame::FreezeAndShoot() {
  engine().time().timeScale = 0;
  // The backend writes the picture at its time and asks the app to quit.
  for (int frame = 0; frame < 100000 && !app_->quitRequested(); ++frame) app_->Tick();
  return app_->quitRequested();
}

// The size must be the one the game was opened with. A failed ASSERT or the skip leaves only this
// function, and the caller runs on.
void ExpectMatchesReference(const std::string& shotPath, const std::string& name, ScreenSize size) {
  using testing_support::Picture;
  Picture shot;
  ASSERT_TRUE(testing_support::LoadPng(shotPath, shot)) << "the screenshot " << shotPath << " cannot be read";
  ASSERT_EQ(shot.width, size.width);
  ASSERT_EQ(shot.height, size.height);
  const Picture small = testing_support::BoxDown(shot, kShrink);

  const std::string referencePath = std::string(KORVEL_SOURCE_DIR) + "/tests/ui/ingame/data/" + name;
  // Comes before the reference is loaded, so a picture that has none yet can be created.
  if (const char* update = std::getenv("KORVEL_UPDATE_REFERENCE"); update && *update == '1') {
    std::filesystem::create_directories(std::filesystem::path(referencePath).parent_path());
    ASSERT_TRUE(engine::WritePng(referencePath, small.width, small.height, small.rgba));
    GTEST_SKIP() << "wrote a new reference picture to " << referencePath;
  }
  Picture reference;
  ASSERT_TRUE(testing_support::LoadPng(referencePath, reference))
      << "the reference picture " << referencePath << " is missing";
  ASSERT_EQ(reference.width, small.width);
  ASSERT_EQ(reference.height, small.height);

  const testing_support::PictureDifference d = testing_support::Compare(small, reference);
  const double mean = d.meanError, farShare = d.farShare;
  EXPECT_LE(mean, 2.0) << "the picture drifted from " << referencePath << " (mean error " << mean << ")";
  // At 195 × 422, which is 82290 pixels, the share allows 329 of them to be far off.
  EXPECT_LE(farShare, 0.004) << farShare * 100 << " % of the pixels differ by more than 40 levels";
  // Repeats the two limits above; change them together.
  if (mean > 2.0 || farShare > 0.004) {
    const std::string keep = (std::filesystem::temp_directory_path() / ("korvel-actual-" + name)).string();
    engine::WritePng(keep, small.width, small.height, small.rgba);
    ADD_FAILURE() << "the picture drawn is kept in " << keep;
  }
}

#else

// With noContext_ set, a test that asks NoContext() first skips before it touches the null app_.
OffscreenGame::OffscreenGame(const std::string&, double, bool, ScreenSize) { noContext_ = true; }
OffscreenGame::~OffscreenGame() = default;
bool OffscreenGame::RunUntil(const std::function<bool()>&, double) { return false; }
bool OffscreenGame::FreezeAndShoot() { return false; }
void ExpectMatchesReference(const std::string&, const std::string&, ScreenSize) {}

#endif

}  // namespace hud_golden
