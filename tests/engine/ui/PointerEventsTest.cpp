// Pointer delivery: topmost target, bubbling, enter / exit, up outside, clicks, several
// fingers, group alpha letting touches through, interactable groups, clipping masks.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

using namespace ui_test;

namespace {

// Sends touches to widgets and compares the exact sequence of events their recorders heard. A test
// places boxes around the screen centre, attaches recorders through Record, queues touches and
// runs frames to deliver them; Raycast is asked directly where just the hit target matters. A
// finger has no hover, so a press on a widget begins with enter, and a release over it ends with
// exit after up and click. Recorders keep everything since they were added, so expected lists grow
// through a test.
class Pointers : public EngineTest {
 protected:
  GameObject& canvas = MakeCanvas(engine());
  const Vec2 centre{540, 960};
  EventRecorder& Record(Image& img) { return img.gameObject().AddComponent<EventRecorder>(); }
  using Events = std::vector<std::string>;
};

TEST_F(Pointers, EnterDownUpClickOnATap) {
  auto& rec = Record(MakeBox(engine(), canvas, "button", {0, 0}, {200, 200}));
  TouchDown(0, centre);
  RunFrames(1);
  EXPECT_EQ(rec.events, (Events{"enter", "down"}));
  TouchUp(0, centre);
  RunFrames(1);
  EXPECT_EQ(rec.events, (Events{"enter", "down", "up", "click", "exit"}));
}

// Copies what a recorder has heard in its Update, as game code reads a flag a press sets.
class UpdateReader : public Component {
 public:
  // Must be set before the first frame, because Update dereferences it without a check.
  const EventRecorder* recorder = nullptr;
  std::vector<std::string> seen;
  // Copying instead of reading the events after the frame fixes what was known at the moment
  // Update ran.
  void Update() override { seen = recorder->events; }
};

TEST_F(Pointers, HandlersRunBeforeUpdateInTheFrameOfTheTouch) {
  auto& rec = Record(MakeBox(engine(), canvas, "button", {0, 0}, {200, 200}));
  auto& reader = engine().CreateGameObject("reader").AddComponent<UpdateReader>();
  reader.recorder = &rec;
  TouchDown(0, centre);
  RunFrames(1);
  // Had the handlers run after Update, the copy would still be empty here, as just one frame has
  // passed since the touch.
  EXPECT_EQ(reader.seen, (Events{"enter", "down"}));
  TouchUp(0, centre);
  RunFrames(1);
  EXPECT_EQ(reader.seen, (Events{"enter", "down", "up", "click", "exit"}));
}

TEST_F(Pointers, LeavingWhilePressedExitsAndReleasesOutsideWithoutAClick) {
  auto& rec = Record(MakeBox(engine(), canvas, "button", {0, 0}, {200, 200}));
  TouchDown(0, centre);
  RunFrames(1);
  TouchMove(0, {900, 100});
  RunFrames(1);
  // Leaving gives exit but no up, since the finger is still down and the press still belongs to
  // this widget.
  EXPECT_EQ(rec.events, (Events{"enter", "down", "exit"}));
  TouchMove(0, centre + Vec2(50, 0));  // back on it
  RunFrames(1);
  TouchMove(0, {900, 100});
  RunFrames(1);
  TouchUp(0, {900, 100});
  RunFrames(1);
  // Coming back gives enter without a second down. The release at (900, 100) is still reported to
  // the pressed widget, and no exit follows it because the finger had already left.
  EXPECT_EQ(rec.events, (Events{"enter", "down", "exit", "enter", "exit", "up"}));
}

TEST_F(Pointers, TheTopmostGraphicTakesTheTouchAndBubblesToItsParent) {
  Image& panel = MakeBox(engine(), canvas, "panel", {0, 0}, {400, 400});
  auto& parentRec = Record(panel);
  Image& icon = MakeBox(engine(), panel.gameObject(), "icon", {0, 0}, {100, 100});  // no handler of its own
  Image& cover = MakeBox(engine(), canvas, "cover", {100, 0}, {100, 100});          // a later sibling: on top
  auto& coverRec = Record(cover);
  TouchDown(0, centre);
  RunFrames(1);
  // Raycast names the graphic that was hit, while the events go to the nearest parent that handles
  // them: the icon is hit and the panel hears the touch.
  EXPECT_EQ(UISystem::Get().Raycast(centre), &icon.gameObject());
  EXPECT_EQ(UISystem::Get().Raycast(centre + Vec2(100, 0)), &cover.gameObject());
  EXPECT_EQ(parentRec.events, (Events{"enter", "down"}));

  // A graphic that takes no touches is looked through.
  icon.SetRaycastTarget(false);
  // The answer changes at once, with no frame run in between.
  EXPECT_EQ(UISystem::Get().Raycast(centre), &panel.gameObject());
  TouchUp(0, centre);
  RunFrames(1);
  EXPECT_TRUE(coverRec.events.empty());
}

TEST_F(Pointers, EachFingerHasItsOwnPress) {
  auto& left = Record(MakeBox(engine(), canvas, "left", {-300, 0}, {200, 200}));
  auto& right = Record(MakeBox(engine(), canvas, "right", {300, 0}, {200, 200}));
  TouchDown(0, centre + Vec2(-300, 0));
  TouchDown(1, centre + Vec2(300, 0));
  RunFrames(1);
  TouchUp(1, centre + Vec2(300, 0));
  RunFrames(1);
  // Lifting finger 1 must not end finger 0's press, so the left widget has heard no up.
  EXPECT_EQ(left.events, (Events{"enter", "down"}));
  EXPECT_EQ(right.events, (Events{"enter", "down", "up", "click", "exit"}));
}

TEST_F(Pointers, GroupAlphaBlocksOrLetsTouchesThrough) {
  auto& below = Record(MakeBox(engine(), canvas, "below", {0, 0}, {200, 200}));
  Image& overlay = MakeBox(engine(), canvas, "overlay", {0, 0}, {1080, 1920});
  overlay.SetColor({0, 0, 0, 0});  // invisible, still in the way
  auto& group = overlay.gameObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0);
  auto& overlayRec = Record(overlay);
  TouchDown(0, centre);
  TouchUp(0, centre);
  RunFrames(2);
  EXPECT_TRUE(below.events.empty());
  // The five are enter, down, up, click and exit: an alpha of 0 hides the overlay without letting
  // the touch through.
  EXPECT_EQ(overlayRec.events.size(), 5u);

  group.SetBlocksRaycasts(false);
  TouchDown(0, centre);
  TouchUp(0, centre);
  RunFrames(2);
  EXPECT_EQ(below.events, (Events{"enter", "down", "up", "click", "exit"}));
  // Still the five from the first tap, so the second one went entirely to the box below.
  EXPECT_EQ(overlayRec.events.size(), 5u);

  // A group lower down cannot take back what a parent group let through, unless it ignores its parents.
  Image& child = MakeBox(engine(), overlay.gameObject(), "child", {0, 0}, {100, 100});
  auto& childGroup = child.gameObject().AddComponent<CanvasGroup>();
  // The child and its group are new, and a frame has to run before a raycast can take them into
  // account.
  RunFrames(1);
  EXPECT_EQ(UISystem::Get().Raycast(centre), &below.gameObject());
  childGroup.SetIgnoreParentGroups(true);
  RunFrames(1);
  EXPECT_EQ(UISystem::Get().Raycast(centre), &child.gameObject());
}

TEST_F(Pointers, ANonInteractableGroupStopsButtonsButNotPlainHandlers) {
  Image& img = MakeBox(engine(), canvas, "button", {0, 0}, {200, 200});
  auto& button = img.gameObject().AddComponent<Button>();
  auto& rec = Record(img);
  int clicks = 0;
  button.onClick.Subscribe([&] { ++clicks; });
  // The group sits on the canvas, so the button inherits its state from an ancestor and not from
  // its own object.
  auto& group = canvas.AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  TouchDown(0, centre);
  TouchUp(0, centre);
  RunFrames(2);
  EXPECT_EQ(clicks, 0);
  // The recorder beside the button still hears the whole tap; it is the button that declines to
  // turn it into a click.
  EXPECT_EQ(rec.events.size(), 5u);
  EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Disabled);
  group.SetInteractable(true);
  TouchDown(0, centre);
  TouchUp(0, centre);
  RunFrames(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, AClippingMaskHidesTouchesOutsideIt) {
  Image& window = MakeBox(engine(), canvas, "window", {0, 0}, {200, 200});
  // Without this the window's own image could answer the raycasts in place of the content or the
  // box behind.
  window.SetRaycastTarget(false);
  window.gameObject().AddComponent<RectMask>();
  Image& content = MakeBox(engine(), window.gameObject(), "content", {0, 0}, {1000, 100});
  auto& rec = Record(content);
  Image& behind = MakeBox(engine(), canvas, "behind", {300, 0}, {100, 100});
  // Moves the box below the window in drawing order, so it can be hit only where the mask cuts the
  // content away.
  behind.transform().SetSiblingIndex(0);
  RunFrames(1);
  EXPECT_EQ(UISystem::Get().Raycast(centre + Vec2(50, 0)), &content.gameObject());
  // The content reaches x = 1040 but the window ends at 640: behind it, the other box answers.
  EXPECT_EQ(UISystem::Get().Raycast(centre + Vec2(300, 0)), &behind.gameObject());
  TouchDown(0, centre + Vec2(300, 0));
  RunFrames(1);
  // The recorder sits on the content, which does extend under the finger at x = 840, but the part
  // there is clipped and must not be pressed.
  EXPECT_TRUE(rec.events.empty());

  // The mask wipe: the window grows and the touch reaches the content.
  window.GetComponent<RectTransform>()->SetSizeDelta({800, 200});
  // At 800 wide the window spans x 140..940 and takes in the point at 840. The frame is needed for
  // the new size to reach layout.
  RunFrames(1);
  EXPECT_EQ(UISystem::Get().Raycast(centre + Vec2(300, 0)), &content.gameObject());
}

TEST_F(Pointers, ButtonTintFollowsItsState) {
  Image& img = MakeBox(engine(), canvas, "button", {0, 0}, {200, 200});
  auto& button = img.gameObject().AddComponent<Button>();
  ColorBlock colors;
  colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  // No fade, so the tint has its final value as soon as the state changes and can be compared
  // exactly.
  colors.fadeDuration = 0;
  button.SetColors(colors);
  RunFrames(1);
  EXPECT_EQ(img.tint(), Vec4(1));
  TouchDown(0, centre);
  RunFrames(2);
  EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(img.tint(), Vec4(0.5f, 0.5f, 0.5f, 1));
  const auto& list = UISystem::Get().drawList();
  // The tint has to reach the vertices too; the button's image is the sole graphic here, so vertex
  // 0 is its own.
  EXPECT_EQ(list.vertices[0].color, Vec4(0.5f, 0.5f, 0.5f, 1));
  TouchUp(0, centre);
  RunFrames(2);
  // A released button stays selected instead of returning to normal.
  EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Selected);
  TouchDown(0, {10, 10});  // a press elsewhere takes the selection away
  TouchUp(0, {10, 10});
  RunFrames(3);
  EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Normal);
}

}  // namespace
