// The menu camera: turning by one finger with its coasting and freeze, the tilt and distance
// limits, pinch and wheel zoom, and the delayed switch-on.
#include <cmath>

#include "UITestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "menuscene/MenuCamera.h"
#include "menuscene/MenuCameraLens.h"
#include "ui/toolkit/UI_PointerStatus.h"

using namespace ui_test;
using Korvel::MenuCamera;

namespace {

constexpr Vec2 kCentre{540, 960};

// Degrees from -180 to 180 (the tilt reads 350 for 10 degrees up).
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

class MenuCameraTest : public EngineTest {
 protected:
  MenuCameraTest() {
    GameObject& canvas = MakeCanvas(engine(), "Stage Canvas", -100);
    RectTransform& area = MakeWidget(engine(), canvas, "Touch Area", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    area.gameObject().AddComponent<Image>().SetColor(Vec4(0));
    pointer = &area.gameObject().AddComponent<Korvel::UI_PointerStatus>();

    GameObject& pivot = engine().CreateGameObject("Origin");
    pivot.transform().SetLocalEulerAngles({20, 0, 0});
    GameObject& holder = engine().CreateGameObject("CamPos", &pivot.transform());
    holder.transform().SetLocalPosition({0, 0, -12});
    camera = &pivot.AddComponent<MenuCamera>();
    camera->origin = &pivot.transform();
    camera->camPos = &holder.transform();
    camera->pointerStatus = pointer;
    RunFrames(1);
  }

  float Heading() const { return Signed(camera->origin->localEulerAngles().y); }
  float Tilt() const { return Signed(camera->origin->localEulerAngles().x); }
  float Distance() const { return -camera->camPos->localPosition().z; }

  // One finger down at `from`, then `frames` frames each moving it by `step`; it stays down.
  Vec2 Drag(Vec2 from, Vec2 step, int frames, int finger = 0) {
    TouchDown(finger, from);
    RunFrames(1);
    for (int i = 1; i <= frames; ++i) {
      TouchMove(finger, from + step * float(i));
      RunFrames(1);
    }
    return from + step * float(frames);
  }

  Korvel::UI_PointerStatus* pointer = nullptr;
  MenuCamera* camera = nullptr;
};

TEST_F(MenuCameraTest, SwipeTurnsCoastsToAStopAndFreezesASecondAfterRelease) {
  const Vec2 end = Drag(kCentre, {25, 0}, 10);
  const float duringDrag = Heading();
  EXPECT_GT(duringDrag, 5) << "a finger moving right turns the heading up";
  TouchUp(0, end);
  RunSeconds(0.25);
  const float coasted = Heading() - duringDrag;
  EXPECT_GT(coasted, 1) << "the turn carries on after the finger lifts";
  const float before = Heading();
  RunSeconds(0.25);
  EXPECT_LT(Heading() - before, coasted) << "and slows down";
  EXPECT_FALSE(camera->pointerOff);

  RunSeconds(0.6);  // past 1 s after the release
  EXPECT_TRUE(camera->pointerOff);
  const engine::Quat frozen = camera->origin->localRotation();
  RunSeconds(1);
  EXPECT_EQ(camera->origin->localRotation(), frozen) << "the view stays where it froze";

  // The next touch on the area takes over again.
  TouchUp(0, Drag(kCentre, {-25, 0}, 10));
  EXPECT_LT(Heading(), Signed(engine::math::EulerAngles(frozen).y) - 5);
  EXPECT_FALSE(camera->pointerOff);
}

TEST_F(MenuCameraTest, TiltStopsAtItsLimits) {
  struct Case {
    const char* what;
    float dy;  // pixels a frame, up the screen
    float limit;
  };
  for (const Case& c : {Case{"a finger moving down tilts the view down to 85", -40, 85},
                        Case{"a finger moving up tilts it up to 10", 40, -10}}) {
    SCOPED_TRACE(c.what);
    camera->origin->SetLocalEulerAngles({20, 0, 0});
    const Vec2 end = Drag({540, c.dy < 0 ? 1800.0f : 100.0f}, {0, c.dy}, 40);
    EXPECT_NEAR(Tilt(), c.limit, 0.5f);
    TouchUp(0, end);
    RunSeconds(0.5);  // coasting on against the limit
    EXPECT_NEAR(Tilt(), c.limit, 0.5f);
  }
}

TEST_F(MenuCameraTest, PinchZoomsWithinItsDistancesAndDoesNotTurn) {
  struct Case {
    const char* what;
    float startDistance;
    float spread;  // pixels a frame each finger moves away from the other
    float expected;
  };
  for (const Case& c :
       {Case{"spreading the fingers comes closer", 12, 6, -1}, Case{"spreading from 5 stays at 5", 5, 6, 5},
        Case{"pinching from 25 stays at 25", 25, -6, 25}}) {
    SCOPED_TRACE(c.what);
    camera->camPos->SetLocalPosition({0, 0, -c.startDistance});
    const float heading = Heading(), tilt = Tilt();
    Vec2 a{400, 960}, b{680, 960};
    TouchDown(0, a);
    TouchDown(1, b);
    RunFrames(1);
    for (int i = 0; i < 20; ++i) {
      // Both fingers also slide right together: one finger doing that would turn the view.
      a += Vec2(-c.spread + 15, 0);
      b += Vec2(c.spread + 15, 0);
      TouchMove(0, a);
      TouchMove(1, b);
      RunFrames(1);
    }
    if (c.expected < 0)
      EXPECT_LT(Distance(), c.startDistance - 1);
    else
      EXPECT_FLOAT_EQ(Distance(), c.expected);
    EXPECT_NEAR(Heading(), heading, 1e-3f) << "two fingers never turn the view";
    EXPECT_NEAR(Tilt(), tilt, 1e-3f);
    TouchUp(0, a);
    TouchUp(1, b);
    RunFrames(2);
  }
}

TEST_F(MenuCameraTest, WheelZoomsWithinTheSameDistances) {
  engine().input().PushScroll(2);  // two steps forward: closer
  RunFrames(1);
  EXPECT_FLOAT_EQ(Distance(), 12 - 2 * camera->wheelZoomSpeed);
  engine().input().PushScroll(100);
  RunFrames(1);
  EXPECT_FLOAT_EQ(Distance(), camera->minDistance);
  engine().input().PushScroll(-100);
  RunFrames(1);
  EXPECT_FLOAT_EQ(Distance(), camera->maxDistance);
}

TEST_F(MenuCameraTest, SwitchesOnAFifthOfASecondLateAndOffAtOnce) {
  // Off in the middle of a drag: the next frames turn nothing.
  Vec2 at = Drag(kCentre, {25, 0}, 5);
  camera->Active(false);
  engine::Quat held = camera->origin->localRotation();
  at = Drag(at, {25, 0}, 5);
  EXPECT_EQ(camera->origin->localRotation(), held);
  TouchUp(0, at);
  RunFrames(1);

  // On again: a touch within the first 0.2 s does nothing, one after it turns.
  camera->Active(true);
  at = Drag(kCentre, {25, 0}, 8);  // 0.15 s
  EXPECT_EQ(camera->origin->localRotation(), held);
  EXPECT_FALSE(camera->active);
  TouchUp(0, at);
  RunSeconds(0.1);
  EXPECT_TRUE(camera->active);
  TouchUp(0, Drag(kCentre, {25, 0}, 8));
  EXPECT_NE(camera->origin->localRotation(), held);

  // Switched off before the delay is over: it stays off.
  camera->Active(false);
  camera->Active(true);
  RunSeconds(0.1);
  camera->Active(false);
  RunSeconds(0.3);
  EXPECT_FALSE(camera->active);
}

}  // namespace

namespace {

TEST(MenuCameraLensTest, OpensUpInPortraitSoTheViewStaysWideEnoughAcross) {
  Korvel::MenuCameraLens lens;
  auto horizontal = [](float vertical, float aspect) {
    return 2 * std::atan(std::tan(vertical * 0.5f * engine::math::kDeg2Rad) * aspect) * engine::math::kRad2Deg;
  };
  EXPECT_EQ(lens.FieldOfViewFor(1280.0f / 720), lens.fieldOfView) << "landscape keeps the authored view";
  EXPECT_EQ(lens.FieldOfViewFor(1), lens.fieldOfView);
  for (float aspect : {390.0f / 844, 1080.0f / 2340, 0.75f}) {
    SCOPED_TRACE(aspect);
    EXPECT_NEAR(horizontal(lens.FieldOfViewFor(aspect), aspect), lens.minHorizontalFieldOfView, 0.01f);
  }
  EXPECT_EQ(lens.FieldOfViewFor(0), lens.fieldOfView) << "a window of no size changes nothing";
}

}  // namespace
