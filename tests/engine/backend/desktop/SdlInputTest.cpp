// SDL's events as the game sees them: the mouse as finger 0, touch fingers with small ids that
// are reused, positions in drawable pixels from the bottom left, wheel and pinch as zoom, keys
// and typed text; and the window's lifecycle as application pause, resume and quit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#ifdef KORVEL_HAS_DESKTOP
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/SdlInput.h"

using namespace engine;

namespace {

// A window of 200 × 100 points drawn at 2 pixels per point.
constexpr float kScale = 2;
constexpr int kWidth = 400, kHeight = 200;

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  void Feed(const SDL_Event& e) { EXPECT_TRUE(sdl.Handle(e, input, kScale, kWidth, kHeight)); }
  // The touches of the next frame.
  const std::vector<Touch>& Frame() {
    input.BeginFrame();
    return input.touches();
  }
  Input input;
  SdlInput sdl;
};

TEST_F(SdlInputTest, TheMouseIsFingerZeroWhileTheLeftButtonIsDown) {
  Feed(MouseMotion(10, 10));  // hovering is no touch
  EXPECT_TRUE(Frame().empty());
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 25));
  ASSERT_EQ(Frame().size(), 1u);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(100, 150));  // pixels, from the bottom left
  Feed(MouseMotion(60, 25));
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(20, 0));
  Feed(MouseButton(SDL_MOUSEBUTTONUP, 60, 25));
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Frame().empty());

  // The right button and mouse events SDL makes from touches are not touches.
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(Frame().empty());
}

TEST_F(SdlInputTest, FingersTakeTheLowestFreeId) {
  Feed(Finger(SDL_FINGERDOWN, 501, 0.25f, 0.25f));
  Feed(Finger(SDL_FINGERDOWN, 502, 0.75f, 0.5f));
  ASSERT_EQ(Frame().size(), 2u);
  ASSERT_TRUE(input.FindTouch(1));
  ASSERT_TRUE(input.FindTouch(2));
  EXPECT_EQ(input.FindTouch(1)->position, Vec2(100, 150));
  EXPECT_EQ(input.FindTouch(2)->position, Vec2(300, 100));

  Feed(Finger(SDL_FINGERUP, 501, 0.25f, 0.25f));
  Frame();
  Feed(Finger(SDL_FINGERDOWN, 503, 0.5f, 1.0f));  // a new finger takes the freed id
  Frame();
  ASSERT_TRUE(input.FindTouch(1));
  EXPECT_EQ(input.FindTouch(1)->position, Vec2(200, 0));
  EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Began);
  // A finger lifted that never went down here (it began before the window had focus) is ignored.
  Feed(Finger(SDL_FINGERUP, 999, 0.1f, 0.1f));
  EXPECT_EQ(Frame().size(), 2u);
}

TEST_F(SdlInputTest, WheelAndPinchZoomKeysAndText) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1.5f;
  Feed(wheel);
  SDL_Event pinch{};
  pinch.type = SDL_MULTIGESTURE;
  pinch.mgesture.numFingers = 2;
  pinch.mgesture.dDist = 0.05f;  // spreading apart: zoom in
  Feed(pinch);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  Feed(key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "é1");
  Feed(text);
  input.BeginFrame();
  EXPECT_FLOAT_EQ(input.scrollDelta(), 2.0f);
  EXPECT_TRUE(input.GetKeyDown(Input::KeyEscape));
  EXPECT_EQ(input.typedText(), "é1");

  SDL_Event other{};
  other.type = SDL_DISPLAYEVENT;
  EXPECT_FALSE(sdl.Handle(other, input, kScale, kWidth, kHeight));
}

// Counts what the application tells the scene.
class LifecycleProbe : public Component {
 public:
  std::vector<std::string> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { heard.push_back("quit"); }
};

TEST(DesktopLifecycleTest, FocusPausesAndClosingTheWindowQuits) {
  testing_support::TempFolder data;
  engine::app::SetDataFolder(data.path());
  setenv("ALSOFT_DRIVERS", "null", 0);
  DesktopOptions options;
  options.offscreen = true;
  options.vsync = false;
  auto desk = std::make_unique<DesktopBackend>(options);
  DesktopBackend* backend = desk.get();
  App app(std::move(desk));
  if (!app.Init()) {
    if (!backend->hasContext()) GTEST_SKIP() << "no EGL display can be made here (SDL offscreen driver with Mesa)";
    FAIL() << "the GL context opened but the renderer did not start";
  }
  auto& probe = app.engine().CreateGameObject("probe").AddComponent<LifecycleProbe>();
  app.RunFrames(1);
  auto push = [](Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
  };
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  push(SDL_WINDOWEVENT_MINIMIZED);  // already paused: said once
  app.RunFrames(1);
  push(SDL_WINDOWEVENT_RESTORED);
  app.RunFrames(1);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  app.RunFrames(1);
  EXPECT_EQ(probe.heard, (std::vector<std::string>{"pause", "resume", "quit"}));
}

}  // namespace

#endif
