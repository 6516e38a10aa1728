// Sliders, toggles and scroll views driven by touches.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace ui_test;

namespace {

// Drives sliders, toggles and scroll views with queued touches on a canvas centred at (540, 960),
// then checks the values, callbacks and positions that come out. A touch takes effect only when
// frames run, so each press, move or release is followed by RunFrames before its result is read.
// Scrolling builds on the same canvas and adds a viewport with taller content, plus Drag, which
// plays a whole gesture frame by frame. The widgets belong to the engine; the fixtures keep bare
// references and pointers to them.
class Controls : public EngineTest {
 protected:
  GameObject& canvas = MakeCanvas(engine());
};

TEST_F(Controls, SliderFollowsAPressAndADrag) {
  // A 400-unit track centred on the screen: x 340..740.
  Image& track = MakeBox(engine(), canvas, "track", {0, 0}, {400, 40});
  auto& slider = track.gameObject().AddComponent<Slider>();
  RectTransform& fill = MakeWidget(engine(), track.gameObject(), "fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  fill.gameObject().AddComponent<Image>().SetRaycastTarget(false);
  RectTransform& handle =
      MakeWidget(engine(), track.gameObject(), "handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0});
  slider.SetFillRect(&fill);
  slider.SetHandleRect(&handle);
  slider.SetRange(0, 10);
  std::vector<float> changes;
  slider.onValueChanged.Subscribe([&](float v) { changes.push_back(v); });

  TouchDown(0, {440, 960});  // a quarter along
  RunFrames(2);
  // The press is at (440 - 340) / 400 = 0.25 of the track, which the range 0..10 turns into 2.5.
  // Fill and handle are children of the track, so they must move with the value without any call
  // from the test.
  EXPECT_FLOAT_EQ(slider.value(), 2.5f);
  EXPECT_NEAR(Corners(fill).width, 100, 0.01f);
  EXPECT_NEAR(Corners(handle).center().x, 440, 0.01f);

  TouchMove(0, {640, 1200});  // drags keep following along the track, off it too
  RunFrames(2);
  EXPECT_FLOAT_EQ(slider.value(), 7.5f);
  // Far past the right end, the value stops at the maximum instead of extrapolating. The release
  // at the same spot adds no fourth entry to changes.
  TouchMove(0, {2000, 960});
  RunFrames(1);
  EXPECT_FLOAT_EQ(slider.value(), 10);
  TouchUp(0, {2000, 960});
  RunFrames(1);
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10}));

  slider.SetWholeNumbers(true);
  slider.SetDirection(Slider::Direction::RightToLeft);
  TouchDown(0, {440, 960});
  TouchUp(0, {440, 960});
  RunFrames(2);
  EXPECT_FLOAT_EQ(slider.value(), 8);  // 7.5 rounds to 8, measured from the right

  // Measured from the right, x = 700 would give 1, so a value still at 8 shows that the press was
  // ignored.
  slider.SetInteractable(false);
  TouchDown(0, {700, 960});
  RunFrames(1);
  EXPECT_FLOAT_EQ(slider.value(), 8);
}

TEST_F(Controls, ToggleFlipsOnClickAndShowsItsCheckMark) {
  Image& box = MakeBox(engine(), canvas, "toggle", {0, 0}, {100, 100});
  auto& toggle = box.gameObject().AddComponent<Toggle>();
  Image& check = MakeBox(engine(), box.gameObject(), "check", {0, 0}, {80, 80});
  check.SetRaycastTarget(false);
  toggle.SetGraphic(&check);
  std::vector<bool> seen;
  toggle.onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
  TouchDown(0, {540, 960});
  TouchUp(0, {540, 960});
  RunFrames(2);
  // The toggle starts switched on, so the first click turns it off and hides the check mark by
  // disabling its image.
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(check.enabled());
  toggle.SetIsOn(true);
  toggle.SetIsOn(true);  // no change, no event
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

class Scrolling : public Controls {
 protected:
  // A 400 x 400 viewport in the middle of the screen (y 760..1160) with a 400 x 1200 content
  // hanging from its top.
  void SetUp() override {
    // The content is 1200 high in a 400 viewport, which leaves 800 units of travel: anchored y is
    // 0 at the top and 800 at the bottom.
    Image& view = MakeBox(engine(), canvas, "view", {0, 0}, {400, 400});
    scroll = &view.gameObject().AddComponent<ScrollRect>();
    content = &MakeWidget(engine(), view.gameObject(), "content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200});
    MakeBox(engine(), content->gameObject(), "item", {0, 0}, {400, 1200}).SetRaycastTarget(false);
    scroll->content = content;
    scroll->horizontal = false;
    RunFrames(1);
  }
  void Drag(float fromY, float toY, int steps = 10) {
    TouchDown(0, {540, fromY});
    RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
      // Equal steps, one per frame, end exactly on toY: from 800 to 1100 in ten steps the first
      // move goes to 830.
      TouchMove(0, {540, fromY + (toY - fromY) * float(i) / float(steps)});
      RunFrames(1);
    }
    TouchUp(0, {540, toY});
    RunFrames(1);
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(Scrolling, ClampedContentNeverPassesAnEdge) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f);  // at the top
  Drag(800, 700);                                         // pulling down past the top edge
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
  Drag(800, 1100);  // up by 300
  // Only a lower bound holds here, since inertia may already have carried the content beyond the
  // finger's 300 units.
  EXPECT_GE(content->anchoredPosition().y, 300 - 1e-3f);
  RunSeconds(2);  // inertia glides on, but stops at the bottom edge
  EXPECT_LE(content->anchoredPosition().y, 800 + 1e-3f);
  // Three pulls of 350 exceed the 800 units of travel, so the content must end on the bottom edge
  // wherever the glide left it.
  Drag(800, 1150);
  Drag(800, 1150);
  Drag(800, 1150);
  RunSeconds(1);
  EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4f);
}

TEST_F(Scrolling, ElasticContentSpringsBackAndNormalizedPositionScrolls) {
  scroll->movementType = ScrollRect::MovementType::Elastic;
  // With inertia off, movement after the release comes from the spring alone.
  scroll->inertia = false;
  Drag(1100, 900);  // 200 down past the top: resists, so it moves less
  EXPECT_LT(content->anchoredPosition().y, 0);
  EXPECT_GT(content->anchoredPosition().y, -200);
  RunSeconds(1);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);

  scroll->SetVerticalNormalizedPosition(0.25f);
  RunFrames(1);
  // Normalized 1 is the top, so 0.25 means (1 - 0.25) * 800 = 600 units scrolled.
  EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.25f, 1e-4f);
}

TEST_F(Scrolling, ADragOverAButtonScrollsAndReleasesTheButton) {
  Image& item = *content->gameObject().GetComponentInChildren<Image>();
  item.SetRaycastTarget(true);
  auto& rec = item.gameObject().AddComponent<EventRecorder>();
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Drag(800, 1000);
  EXPECT_GT(content->anchoredPosition().y, 150);
  // The item travels with the finger, so the exit comes from the release and not from leaving it.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"enter", "down", "up", "exit"}));  // no click
}

}  // namespace
