// The desktop backend rendering offscreen (SDL's offscreen driver: EGL + Mesa, no display):
// the showcase scene against a stored picture, the crowd scene's draw-call budget, and TERM and
// INT ending a run as closing the window does.
//
// The stored picture is the showcase at 2 s, box-filtered 4 × 4 down to 135 × 240 so the file
// stays small and the comparison forgives single-pixel edge differences between Mesa builds.
// To take a new one after a deliberate change of the art:
//   KORVEL_UPDATE_REFERENCE=1 build/dev/tests/tests_engine_backend_desktop --gtest_filter=*Showcase*
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "PictureCompare.h"
#include "UITestSupport.h"
#include "engine/app/App.h"
#include "engine/app/Application.h"
#include "engine/app/DataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/UIResources.h"

#ifdef KORVEL_HAS_DESKTOP
#include <unistd.h>

#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/PngFile.h"
#endif

namespace {

#ifdef KORVEL_HAS_DESKTOP

using testing_support::BoxDown;
using testing_support::LoadPng;
using Image = testing_support::Picture;

// A fresh offscreen app. Null when this machine cannot make an EGL context at all (`noContext`
// set: the tests skip); a context that is there but where the renderer fails is a failure.
std::unique_ptr<engine::App> StartOffscreen(engine::DesktopOptions options, engine::DesktopBackend*& backend,
                                            bool& noContext) {
  options.offscreen = true;
  options.vsync = false;
  auto desk = std::make_unique<engine::DesktopBackend>(options);
  backend = desk.get();
  auto app = std::make_unique<engine::App>(std::move(desk));
  noContext = false;
  if (!app->Init()) {
    noContext = !backend->hasContext();
    EXPECT_TRUE(noContext) << "the GL context opened but the renderer did not start (see the log)";
    return nullptr;
  }
  engine::RegisterRenderDemoScenes(app->engine());
  return app;
}

// A small window whose first frame is written to `path` before the app quits.
engine::DesktopOptions FirstFrameTo(const std::string& path, int width, int height) {
  engine::DesktopOptions options;
  options.screenshot = path;
  options.width = width;
  options.height = height;
  return options;
}

// The play view: orthographic, straight down on the play plane, `halfHeight` units up and down.
void AddPlayCamera(engine::Engine& e, float halfHeight) {
  auto& cam = e.CreateGameObject("Main Camera");
  cam.transform().SetPosition({0, 20, 0});
  cam.transform().SetRotation(engine::math::Euler(90, 0, 0));
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = halfHeight;
}

constexpr const char* kNoEgl =
    "no EGL display can be made here (SDL offscreen driver with Mesa); the offscreen render tests need one";

class OffscreenRenderTest : public ::testing::Test {
 protected:
  OffscreenRenderTest() {
    engine::log::SetStderrLevel(engine::LogLevel::Warning);
    engine::app::SetDataFolder(data.path());
    // The backend opens OpenAL as well; keep it off the machine's sound card.
    setenv("ALSOFT_DRIVERS", "null", 0);
  }
  testing_support::TempFolder data;
};

TEST_F(OffscreenRenderTest, ShowcaseMatchesTheStoredPicture) {
  const std::string shotPath = (data.path() / "shot.png").string();
  engine::DesktopOptions options;
  options.screenshot = shotPath;
  options.screenshotAfter = 2;
  engine::DesktopBackend* desk = nullptr;
  {
    bool noContext = false;
    auto app = StartOffscreen(options, desk, noContext);
    if (noContext) GTEST_SKIP() << kNoEgl;
    ASSERT_TRUE(app);
    app->engine().LoadScene("RenderShowcase");
    app->Run();  // quits once the screenshot is written
    ASSERT_TRUE(desk->succeeded());
  }
  Image shot;
  ASSERT_TRUE(LoadPng(shotPath, shot)) << "the screenshot " << shotPath << " cannot be read";
  ASSERT_EQ(shot.width, 540);
  ASSERT_EQ(shot.height, 960);
  const Image small = BoxDown(shot, 4);

  const std::string referencePath = std::string(KORVEL_SOURCE_DIR) + "/tests/engine/backend/desktop/data/showcase.png";
  if (const char* update = std::getenv("KORVEL_UPDATE_REFERENCE"); update && *update == '1') {
    ASSERT_TRUE(engine::WritePng(referencePath, small.width, small.height, small.rgba));
    GTEST_SKIP() << "wrote a new reference picture to " << referencePath;
  }
  Image reference;
  ASSERT_TRUE(LoadPng(referencePath, reference)) << "the reference picture " << referencePath << " is missing";
  ASSERT_EQ(reference.width, small.width);
  ASSERT_EQ(reference.height, small.height);

  // Mean error over all colour values, and the share of pixels off by more than a visible step.
  const testing_support::PictureDifference d = testing_support::Compare(small, reference, 40);
  const double mean = d.meanError, farShare = d.farShare;
  EXPECT_LE(mean, 2.0) << "the picture drifted from " << referencePath << " (mean error " << mean << ")";
  EXPECT_LE(farShare, 0.004) << farShare * 100 << " % of the pixels differ by more than 40 levels";
  if (mean > 2.0 || farShare > 0.004) {
    const std::string keep = (std::filesystem::temp_directory_path() / "korvel-showcase-actual.png").string();
    engine::WritePng(keep, small.width, small.height, small.rgba);
    ADD_FAILURE() << "the picture drawn is kept in " << keep;
  }
}

TEST_F(OffscreenRenderTest, StarsAreRoundInEveryWindowShape) {
  // The backdrop alone (no camera), in a landscape, a portrait and a square window. Each star is
  // a small patch of pixels clearly brighter than the nebula around it; the patches are, on
  // average, as wide as they are tall (a sky stretched to the window's shape made them streaks).
  const struct { int width, height; } shapes[] = {{1280, 720}, {480, 960}, {600, 600}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height);
    const std::string shotPath = (data.path() / "sky.png").string();
    engine::DesktopBackend* desk = nullptr;
    {
      bool noContext = false;
      auto app = StartOffscreen(FirstFrameTo(shotPath, shape.width, shape.height), desk, noContext);
      if (noContext) GTEST_SKIP() << kNoEgl;
      ASSERT_TRUE(app);
      app->Run();
      ASSERT_TRUE(desk->succeeded());
    }
    Image shot;
    ASSERT_TRUE(LoadPng(shotPath, shot));
    const int w = shot.width, h = shot.height;
    std::vector<int> level(size_t(w) * size_t(h));
    for (size_t i = 0; i < level.size(); ++i)
      level[i] = (int(shot.rgba[i * 4]) + int(shot.rgba[i * 4 + 1]) + int(shot.rgba[i * 4 + 2])) / 3;
    auto at = [&](int x, int y) { return level[size_t(y) * size_t(w) + size_t(x)]; };
    // Star pixels: 40 levels above the darkest pixel 4 away on either axis (the nebula changes
    // slowly, a star ends within 2 pixels).
    std::vector<uint8_t> star(level.size(), 0);
    for (int y = 4; y < h - 4; ++y)
      for (int x = 4; x < w - 4; ++x) {
        const int around = std::min({at(x - 4, y), at(x + 4, y), at(x, y - 4), at(x, y + 4)});
        star[size_t(y) * size_t(w) + size_t(x)] = at(x, y) > around + 40;
      }
    // Patches of touching star pixels, and their extents.
    double widths = 0, heights = 0;
    int patches = 0;
    std::vector<int> stack;
    for (size_t start = 0; start < star.size(); ++start) {
      if (!star[start]) continue;
      int x0 = w, x1 = -1, y0 = h, y1 = -1;
      stack.assign(1, int(start));
      star[start] = 0;
      while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % w, y = i / w;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        for (int n : {i - 1, i + 1, i - w, i + w})
          if (n >= 0 && size_t(n) < star.size() && star[size_t(n)]) star[size_t(n)] = 0, stack.push_back(n);
      }
      widths += x1 - x0 + 1;
      heights += y1 - y0 + 1;
      ++patches;
    }
    ASSERT_GT(patches, 50) << "too few stars to measure";
    const double aspect = widths / heights;
    EXPECT_GT(aspect, 0.8) << "stars are taller than wide (" << patches << " measured)";
    EXPECT_LT(aspect, 1.25) << "stars are wider than tall (" << patches << " measured)";
  }
}

TEST_F(OffscreenRenderTest, AFaceLookingStraightAtTheCameraIsLit) {
  // The play camera looks straight down, so the tops of flat parts (the ship's wings) face it
  // exactly; lighting must not break down there (it once drew them black).
  const std::string shotPath = (data.path() / "face.png").string();
  const engine::DesktopOptions options = FirstFrameTo(shotPath, 64, 64);
  engine::DesktopBackend* desk = nullptr;
  {
    bool noContext = false;
    auto app = StartOffscreen(options, desk, noContext);
    if (noContext) GTEST_SKIP() << kNoEgl;
    ASSERT_TRUE(app);
    engine::Engine& e = app->engine();
    AddPlayCamera(e, 5);
    auto& sun = e.CreateGameObject("Sun");
    sun.transform().SetRotation(engine::math::Euler(60, 0, 0));  // shining down
    sun.AddComponent<engine::Light>();
    engine::MeshBuilder b;
    b.Box(engine::Vec3(0), engine::Vec3(8, 0.2f, 8), engine::Vec4(0.8f, 0.8f, 0.8f, 1));
    auto& plate = e.CreateGameObject("Plate");
    plate.AddComponent<engine::MeshFilter>().SetMesh(b.Build("Plate"));
    plate.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::make_shared<engine::Material>("Lit"));
    app->Run();
    ASSERT_TRUE(desk->succeeded());
  }
  Image shot;
  ASSERT_TRUE(LoadPng(shotPath, shot));
  const uint8_t* centre = &shot.rgba[(size_t(32) * size_t(shot.width) + 32) * 4];
  for (int c = 0; c < 3; ++c) EXPECT_GT(int(centre[c]), 100) << "channel " << c;
}

TEST_F(OffscreenRenderTest, MarkersAppearWhereTheCameraSaysTheyAre) {
  // What is drawn and the camera's own screen conversions (used for aiming and touches, and in
  // headless tests) must agree, for the play camera and for a tilted perspective one.
  struct Case {
    const char* name;
    bool orthographic;
    engine::Vec3 cameraAt, cameraTurn, marker;
  } cases[] = {
      {"play view", true, {0, 20, 0}, {90, 0, 0}, {3, 0, -5}},
      {"menu view", false, {1, 6, -12}, {25, 10, 0}, {2.5f, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shotPath = (data.path() / "marker.png").string();
    const engine::DesktopOptions options = FirstFrameTo(shotPath, 120, 200);
    engine::DesktopBackend* desk = nullptr;
    engine::Vec3 expected(0);
    {
      bool noContext = false;
      auto app = StartOffscreen(options, desk, noContext);
      if (noContext) GTEST_SKIP() << kNoEgl;
      ASSERT_TRUE(app);
      engine::Engine& e = app->engine();
      engine::RenderWorld::Get().backdrop = false;
      auto& cam = e.CreateGameObject("Main Camera");
      cam.transform().SetPosition(c.cameraAt);
      cam.transform().SetRotation(engine::math::Euler(c.cameraTurn.x, c.cameraTurn.y, c.cameraTurn.z));
      auto& camera = cam.AddComponent<engine::Camera>();
      camera.orthographic = c.orthographic;
      camera.orthographicSize = 10;
      engine::MeshBuilder b;
      b.Box(engine::Vec3(0), engine::Vec3(0.4f), engine::Vec4(1));
      auto& marker = e.CreateGameObject("Marker");
      marker.transform().SetPosition(c.marker);
      marker.AddComponent<engine::MeshFilter>().SetMesh(b.Build("Marker"));
      marker.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::make_shared<engine::Material>("Unlit"));
      app->RunFrames(1);  // the screen size is known from the first frame on
      expected = camera.WorldToScreenPoint(c.marker);
      app->Run();
      ASSERT_TRUE(desk->succeeded());
    }
    Image shot;
    ASSERT_TRUE(LoadPng(shotPath, shot));
    // The centre of the lit pixels, in screen pixels (origin bottom left; the file is top first).
    double sx = 0, sy = 0;
    int count = 0;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x)
        if (shot.rgba[(size_t(y) * size_t(shot.width) + size_t(x)) * 4] > 128) {
          sx += x + 0.5;
          sy += shot.height - y - 0.5;
          ++count;
        }
    ASSERT_GT(count, 0) << "the marker is not on the screen";
    EXPECT_NEAR(sx / count, expected.x, 1.0);
    EXPECT_NEAR(sy / count, expected.y, 1.0);
  }
}

TEST_F(OffscreenRenderTest, BloomGlowsAroundEmissivePartsOnly) {
  // An emissive block on the left, a plain lit white one far to the right; 6.4 pixels per unit.
  auto render = [&](bool bloom, Image& out) {
    const std::string shotPath = (data.path() / (bloom ? "bloom.png" : "plain.png")).string();
    engine::DesktopOptions options = FirstFrameTo(shotPath, 128, 64);
    options.bloom = bloom;
    engine::DesktopBackend* desk = nullptr;
    {
      bool noContext = false;
      auto app = StartOffscreen(options, desk, noContext);
      if (noContext) return false;
      engine::Engine& e = app->engine();
      engine::RenderWorld::Get().backdrop = false;
      AddPlayCamera(e, 5);
      auto& sun = e.CreateGameObject("Sun");
      sun.transform().SetRotation(engine::math::Euler(60, 0, 0));
      sun.AddComponent<engine::Light>();
      engine::MeshBuilder b;
      b.Box(engine::Vec3(0), engine::Vec3(1.5f), engine::Vec4(1));
      const engine::MeshPtr block = b.Build("Block");
      auto glowing = std::make_shared<engine::Material>("Unlit");
      glowing->SetColor({1, 0.5f, 0.1f, 1});
      glowing->SetColor("_EmissionColor", {1, 0.5f, 0.1f, 1});
      for (float x : {-6.0f, 6.0f}) {
        auto& go = e.CreateGameObject("Block");
        go.transform().SetPosition({x, 0, 0});
        go.AddComponent<engine::MeshFilter>().SetMesh(block);
        go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(x < 0 ? glowing
                                                                        : std::make_shared<engine::Material>("Lit"));
      }
      app->Run();
      EXPECT_TRUE(desk->succeeded());
    }
    EXPECT_TRUE(LoadPng(shotPath, out));
    return true;
  };
  Image plain, bloomed;
  if (!render(false, plain)) GTEST_SKIP() << kNoEgl;
  ASSERT_TRUE(render(true, bloomed));
  ASSERT_EQ(plain.rgba.size(), bloomed.rgba.size());
  auto red = [](const Image& im, int x, int y) { return int(im.rgba[(size_t(y) * size_t(im.width) + size_t(x)) * 4]); };
  // Three pixels right of the emissive block (its edge is at x = 30): dark without bloom, lit with.
  EXPECT_LT(red(plain, 33, 32), 10);
  EXPECT_GT(red(bloomed, 33, 32), red(plain, 33, 32) + 10);
  // Three pixels left of the plain block (edge at x = 97): no halo.
  EXPECT_LE(red(bloomed, 94, 32), red(plain, 94, 32) + 1);
  // The blocks themselves are still there.
  EXPECT_GT(red(bloomed, 25, 32), 200);
  EXPECT_GT(red(bloomed, 102, 32), 100);
}

TEST_F(OffscreenRenderTest, RocksSmallOnScreenDrawTheirCoarseVersion) {
  engine::DesktopOptions options;
  options.width = options.height = 128;
  engine::DesktopBackend* desk = nullptr;
  bool noContext = false;
  auto app = StartOffscreen(options, desk, noContext);
  if (noContext) GTEST_SKIP() << kNoEgl;
  ASSERT_TRUE(app);
  engine::Engine& e = app->engine();
  AddPlayCamera(e, 10);  // 6.4 pixels per unit
  const engine::MeshPtr rock = engine::meshgen::Asteroid(engine::AsteroidSize::Medium, 1);
  ASSERT_TRUE(rock->lowDetail());
  auto& go = e.CreateGameObject("Rock");
  go.AddComponent<engine::MeshFilter>().SetMesh(rock);
  go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::make_shared<engine::Material>("Lit"));
  struct Case {
    float scale;
    size_t triangles;
  } cases[] = {{1, rock->lowDetail()->triangleCount()},  // about 15 pixels across
               {4, rock->triangleCount()}};              // about 60
  for (const Case& c : cases) {
    go.transform().SetLocalScale(engine::Vec3(c.scale));
    app->RunFrames(1);
    // (and the backdrop's one triangle)
    EXPECT_EQ(desk->lastStats().triangles, int64_t(c.triangles) + 1) << "at scale " << c.scale;
  }
}

TEST_F(OffscreenRenderTest, CrowdDrawsInFewCalls) {
  // 300 asteroids of six shapes, 200 bullets, the ship and five spark emitters.
  engine::DesktopBackend* desk = nullptr;
  bool noContext = false;
  auto app = StartOffscreen({}, desk, noContext);
  if (noContext) GTEST_SKIP() << kNoEgl;
  ASSERT_TRUE(app);
  app->engine().LoadScene("RenderCrowd");
  app->RunFrames(5);
  const engine::RenderStats& stats = desk->lastStats();
  EXPECT_EQ(stats.instances, 501);
  EXPECT_GT(stats.particles, 0);
  EXPECT_LE(stats.drawCalls, 40);
  EXPECT_GT(stats.triangles, 300 * 80);
}

// Shows its target from the given frame on.
class ShowAtFrame : public engine::Component {
 public:
  engine::GameObject* target = nullptr;
  int frame = 5, frames = 0;
  void Update() override {
    if (++frames == frame) target->SetActive(true);
  }
};

TEST_F(OffscreenRenderTest, AnAtlasPageThatGrowsKeepsWhatItHeld) {
  // The first frames need a few atlas rows (the white texel under plain colours); a large picture
  // drawn later makes the page's texture grow. What it held before must come over, and both
  // must still be sampled where they are (red plain box on the left, green picture on the right).
  using ui_test::MakeCanvas, ui_test::MakeWidget, engine::GameObject, engine::Vec4, engine::ui::RectTransform,
      engine::ui::Sprite, engine::ui::SpritePainter, engine::ui::UIResources;
  const std::string shotPath = (data.path() / "atlas.png").string();
  engine::DesktopOptions options = FirstFrameTo(shotPath, 64, 64);
  options.screenshotAfter = 0.25;
  engine::DesktopBackend* desk = nullptr;
  {
    bool noContext = false;
    auto app = StartOffscreen(options, desk, noContext);
    if (noContext) GTEST_SKIP() << kNoEgl;
    ASSERT_TRUE(app);
    engine::Engine& e = app->engine();
    GameObject& canvas = MakeCanvas(e);
    MakeWidget(e, canvas, "plain", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
        .gameObject()
        .AddComponent<engine::ui::Image>()
        .SetColor({1, 0, 0, 1});
    const Vec4 green(0, 1, 0, 1);
    const Sprite* big = UIResources::Get().Register("TestAtlasGrowth", 600, 300,
                                                    [green](SpritePainter& p) { p.VerticalGradient(green, green); });
    ASSERT_NE(big, nullptr);
    RectTransform& right = MakeWidget(e, canvas, "picture", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    right.gameObject().AddComponent<engine::ui::Image>().SetSprite(big);
    right.gameObject().SetActive(false);
    auto& show = e.CreateGameObject("Show").AddComponent<ShowAtFrame>();
    show.target = &right.gameObject();
    app->Run();
    ASSERT_TRUE(desk->succeeded());
  }
  Image shot;
  ASSERT_TRUE(LoadPng(shotPath, shot));
  auto at = [&](int x, int y) { return &shot.rgba[(size_t(y) * size_t(shot.width) + size_t(x)) * 4]; };
  // Top, middle and bottom: a page sampled with the wrong height shows other rows at one end.
  for (int y : {3, 32, 60}) {
    const uint8_t* left = at(16, y);
    EXPECT_GT(int(left[0]), 200) << "at row " << y;
    EXPECT_LT(int(left[1]), 40) << "at row " << y;
    const uint8_t* picture = at(48, y);
    EXPECT_LT(int(picture[0]), 40) << "at row " << y;
    EXPECT_GT(int(picture[1]), 200) << "at row " << y;
  }
}

// Stands in for the game's record saver: writes a file when it hears the quit notification, and
// sends the program a signal from inside a frame, as `kill` from outside would.
class QuitWatcher : public engine::Component {
 public:
  int signalNumber = SIGTERM;
  int signalAtFrame = 5;
  std::string savePath;
  int frames = 0, framesAfterSignal = -1, quitCalls = 0;

  void Update() override {
    ++frames;
    if (framesAfterSignal >= 0) ++framesAfterSignal;
    if (framesAfterSignal > 60) engine::Application::Quit();  // never seen: fail rather than hang
    if (frames == signalAtFrame) {
      framesAfterSignal = 0;
      ::kill(::getpid(), signalNumber);
    }
  }
  void OnApplicationQuit() override {
    ++quitCalls;
    std::ofstream(savePath) << "saved";
  }
};

TEST_F(OffscreenRenderTest, TermAndIntEndTheRunThroughTheQuitNotification) {
  for (int signalNumber : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signalNumber == SIGTERM ? "SIGTERM" : "SIGINT");
    engine::DesktopBackend* desk = nullptr;
    bool noContext = false;
    auto app = StartOffscreen({}, desk, noContext);
    if (noContext) GTEST_SKIP() << kNoEgl;
    ASSERT_TRUE(app);
    QuitWatcher& watcher = app->engine().CreateGameObject("Watcher").AddComponent<QuitWatcher>();
    watcher.signalNumber = signalNumber;
    watcher.savePath = (data.path() / "saved.txt").string();
    std::filesystem::remove(watcher.savePath);
    app->Run();  // returns once the signal's quit event is seen
    EXPECT_EQ(watcher.quitCalls, 1);
    EXPECT_LE(watcher.framesAfterSignal, 2) << "the signal is seen at the next frame's events";
    std::ifstream saved(watcher.savePath);
    std::string text;
    saved >> text;
    EXPECT_EQ(text, "saved") << "the quit notification comes before the run ends";
  }
}

#else

TEST(OffscreenRenderTest, NeedsTheDesktopBackend) { GTEST_SKIP() << "built without the SDL desktop backend"; }

#endif

}  // namespace
