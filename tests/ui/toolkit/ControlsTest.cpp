// The game's own controls driven by scripted touches: what each raises, and in which order.
#include <set>

#include "ToolkitTestSupport.h"
#include "engine/ui/Button.h"
#include "ui/toolkit/UI_CustomToggle.h"
#include "ui/toolkit/UI_ItemSelection.h"
#include "ui/toolkit/UI_PanelSelection.h"
#include "ui/toolkit/UI_PointerStatus.h"
#include "ui/toolkit/UI_SafeArea.h"
#include "ui/toolkit/UI_Tips.h"
#include "ui/toolkit/UI_ToggleSelection.h"
#include "ui/toolkit/UI_Touch.h"
#include "ui/toolkit/UI_Warning.h"
#include "ui/toolkit/UI_WindowBlock.h"

using namespace toolkit_test;
using namespace Korvel;

namespace {

// Half of 1080 by 1920. A control made at some offset is tapped at kCentre plus that offset.
constexpr Vec2 kCentre{540, 960};

class Controls : public ToolkitTest {
 protected:
  // A 100 × 100 box at this offset from the screen's centre, with `T` on it.
  template <class T>
  T& Control(const char* name, Vec2 offset = {0, 0}) {
    return MakeBox(engine(), canvas, name, offset, {100, 100}).gameObject().AddComponent<T>();
  }
  // Needs the error level and the whole text to match, so a longer message that merely contains
  // the words does not count.
  bool HasError(const std::string& text) const {
    for (auto& l : log.Lines())
      if (l.level == LogLevel::Error && l.text == text) return true;
    return false;
  }
};

TEST_F(Controls, TouchFiresOnThePressEvenOverADisabledButtonAndOneTouchOnlyOnce) {
  auto& touch = Control<UI_Touch>("play");
  auto& button = touch.gameObject().AddComponent<Button>();
  // The disabled button shares the object with the touch, which shows that the two answer the same
  // finger independently: the press is raised while no click is.
  button.SetInteractable(false);
  int presses = 0, clicks = 0;
  touch.TouchEvent.Subscribe([&] { ++presses; });
  button.onClick.Subscribe([&] { ++clicks; });

  TouchDown(0, kCentre);
  RunFrames(1);
  EXPECT_EQ(presses, 1);  // on the press, not the release
  TouchUp(0, kCentre);
  RunFrames(1);
  EXPECT_EQ(presses, 1);
  // A full tap adds one press, not two, so the release counts for nothing here either.
  Tap(kCentre);
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(clicks, 0);

  // Switched on after two presses, which do not use up the single touch: the next tap is the third
  // press, and the one after it is dropped because `touched` is now set.
  touch.oneTouch = true;
  Tap(kCentre);
  Tap(kCentre);
  EXPECT_EQ(presses, 3);
  EXPECT_TRUE(touch.touched);
}

TEST_F(Controls, CustomToggleShowsItsStateAndRaisesOnEveryWrite) {
  auto& toggle = Control<UI_CustomToggle>("music");
  Image& icon = *toggle.GetComponent<Image>();
  // The toggle is given the addresses of these locals, so they must outlive its use, and the
  // checks compare the icon's sprite by address.
  const Sprite on{"on"}, off{"off"};
  toggle.toggleImage = &icon;
  toggle.spriteOn = &on;
  toggle.spriteOff = &off;
  std::vector<bool> seen;
  toggle.ChangeValueEvent.Subscribe([&](bool v) { seen.push_back(v); });

  // The toggle starts on, so the first tap turns it off: the off sprite at half opacity.
  Tap(kCentre);
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_EQ(icon.sprite(), &off);
  EXPECT_EQ(icon.color(), Vec4(1, 1, 1, 0.5f));
  toggle.SetIsInteractable(false);
  Tap(kCentre);  // ignored
  EXPECT_FALSE(toggle.IsOn());
  // Being non-interactable blocks fingers only; a write from code still goes through and raises
  // the event.
  toggle.SetIsOn(false);  // from code: raised even though nothing changed
  // Changes the icon and nothing else: no event is raised, so `seen` holds two entries, one from
  // the tap and one from SetIsOn.
  toggle.UpdateSpriteOnly(true);
  EXPECT_EQ(icon.sprite(), &on);
  EXPECT_EQ(icon.color(), Vec4(1));
  EXPECT_EQ(seen, (std::vector<bool>{false, false}));
}

TEST_F(Controls, RadioGroupKeepsOneSelectedAndRaisesOnlyOnChange) {
  auto& group = engine().CreateGameObject("group").AddComponent<UI_ToggleSelection>();
  // The boxes are 100 wide and 200 apart, so each tap lands on exactly one option.
  for (int i = 0; i < 3; ++i) group.toggles.push_back(&Control<UI_CustomToggle>("option", {float(i - 1) * 200, 0}));
  auto at = [](int i) { return kCentre + Vec2(float(i - 1) * 200, 0); };
  auto toggle = [&](int i) { return group.toggles[size_t(i)].Get(); };
  std::vector<int> selected;
  group.OnSelectId.Subscribe([&](int id) { selected.push_back(id); });

  // With three toggles the valid indices are 0 to 2. A bad one is reported, the id falls back to
  // 0, no toggle is turned on and nothing is raised.
  group.Init(5);
  EXPECT_TRUE(HasError("Start index is out of range !"));
  EXPECT_EQ(group.currentId, 0);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(toggle(i)->IsOn());
  EXPECT_TRUE(selected.empty());

  Tap(at(2));
  EXPECT_TRUE(toggle(2)->IsOn());
  // The selected toggle is locked, because a second tap would switch it off and leave the group
  // with no selection. It is unlocked again as soon as another one is chosen.
  EXPECT_FALSE(toggle(2)->IsInteractable());
  Tap(at(2));  // the selected one cannot be pressed again
  Tap(at(0));
  EXPECT_FALSE(toggle(2)->IsOn());
  EXPECT_TRUE(toggle(2)->IsInteractable());
  EXPECT_TRUE(toggle(0)->IsOn());
  EXPECT_EQ(selected, (std::vector<int>{2, 0}));

  // Moves the selection and the lock just as a tap does, but silently: the list of raised ids
  // keeps its two entries.
  group.UpdateId(1);
  EXPECT_FALSE(toggle(0)->IsOn());
  EXPECT_TRUE(toggle(0)->IsInteractable());
  EXPECT_TRUE(toggle(1)->IsOn());
  EXPECT_FALSE(toggle(1)->IsInteractable());
  EXPECT_EQ(selected.size(), 2u);
}

TEST_F(Controls, ItemSelectorStopsAtItsEndsOrWraps) {
  auto& next = Control<UI_Touch>("next", {200, 0});
  auto& nextUI = next.gameObject().AddComponent<Button>();
  auto& previous = Control<UI_Touch>("previous", {-200, 0});
  auto& previousUI = previous.gameObject().AddComponent<Button>();
  std::vector<int> raised;
  {
    // The selector is a plain local in a block of its own, so it is destroyed before the buttons
    // it listens to.
    UI_ItemSelection items;
    items.nextButton = &next;
    items.previousButton = &previous;
    items.nextButtonUI = &nextUI;
    items.previousButtonUI = &previousUI;
    items.OnChangeItem.Subscribe([&](int id) { raised.push_back(id); });
    // Five items, no looping, starting at 0: there is nothing before the first, so previous is
    // disabled at once.
    items.Init(5, false, 0);
    EXPECT_FALSE(previousUI.interactable());
    EXPECT_TRUE(nextUI.interactable());

    Tap(kCentre - Vec2(200, 0));  // previous at 0: nothing
    for (int i = 0; i < 4; ++i) Tap(kCentre + Vec2(200, 0));
    EXPECT_EQ(raised, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(nextUI.interactable());
    EXPECT_TRUE(previousUI.interactable());
    // Press() raises the touch directly whatever the button shows, so it is the selector's own
    // range check that holds the id at 4.
    next.Press();  // past the end: nothing
    EXPECT_EQ(items.currentID, 4);
    EXPECT_EQ(raised.size(), 4u);

    // With looping on, next goes from 4 to 0 and previous from 0 back to 4, and each move is
    // raised.
    items.loop = true;
    next.Press();
    previous.Press();
    EXPECT_EQ(raised, (std::vector<int>{1, 2, 3, 4, 0, 4}));

    items.itemCount = 3;
    // Valid ids are now 0 to 2, so 3 is refused with an error. The current id keeps its old value
    // of 4, as lowering the count does not adjust it.
    items.SelectItem(3);
    EXPECT_TRUE(HasError("WARNING: ITEM SELECTION IS OUT OF RANGE"));
    EXPECT_EQ(items.currentID, 4);
    items.SelectItem(1);
    // SetIndex moves without raising while SelectItem raises, so the last raised id is 1 although
    // the current one is 2. That makes seven in all: four taps, two wraps and one selection.
    items.SetIndex(2);
    EXPECT_EQ(raised.back(), 1);
    EXPECT_EQ(items.currentID, 2);
  }
  next.Press();  // the selector is gone: its subscriptions went with it
  EXPECT_EQ(raised.size(), 7u);
  // An empty subscriber list proves the destructor removed the selector's handlers; a handler left
  // behind would run on a destroyed object.
  EXPECT_EQ(next.TouchEvent.Count(), 0u);
}

TEST_F(Controls, TabStripOpensOnePanelAndLocksItsTab) {
  auto& tabs = engine().CreateGameObject("tabs").AddComponent<UI_PanelSelection>();
  for (int i = 0; i < 3; ++i) {
    auto& touch = Control<UI_Touch>("tab", {float(i) * 200, 600});
    UI_PanelSelection::PanelSelection p;
    p.SelectionTouch = &touch;
    p.SelectionButton = &touch.gameObject().AddComponent<Button>();
    p.PanelContainer = &engine().CreateGameObject("panel");
    tabs.panelItems.push_back(p);
  }
  tabs.defaultPanelID = 3;  // one past the end: falls back to the first
  auto isOpen = [&](int i) { return tabs.panelItems[size_t(i)].PanelContainer->activeSelf(); };
  auto pressable = [&](int i) { return tabs.panelItems[size_t(i)].SelectionButton->interactable(); };
  // The default panel is opened by the component's first frame, not when the list is filled.
  RunFrames(1);
  EXPECT_TRUE(isOpen(0));
  EXPECT_FALSE(isOpen(1));
  // The open panel's tab cannot be pressed, while the other tabs can.
  EXPECT_FALSE(pressable(0));
  EXPECT_TRUE(pressable(2));

  // The third tab sits at x = 540 + 2 × 200 = 940, still on the 1080-wide screen. Opening its
  // panel closes the first and moves the lock.
  Tap(kCentre + Vec2(400, 600));
  EXPECT_FALSE(isOpen(0));
  EXPECT_TRUE(isOpen(2));
  EXPECT_TRUE(pressable(0));
  EXPECT_FALSE(pressable(2));
  tabs.OpenDefaultPanel();
  EXPECT_TRUE(isOpen(0));
  EXPECT_FALSE(isOpen(2));
}

TEST_F(Controls, PointerStatusFollowsAFinger) {
  auto& area = Control<UI_PointerStatus>("aim");
  std::vector<std::string> events;
  area.PointerEnterEvent.Subscribe([&] { events.push_back("enter"); });
  area.PointerDownEvent.Subscribe([&] { events.push_back("down"); });
  TouchDown(0, kCentre);
  RunFrames(1);
  EXPECT_TRUE(area.PointerDown);
  EXPECT_TRUE(area.PointerEnter);
  // The finger enters the area before it presses it, even though both come from the same touch in
  // one frame.
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "down"}));
  // The two flags are separate: sliding off ends the hover, but the press lasts until the finger
  // lifts, even when it lifts outside the area.
  TouchMove(0, kCentre + Vec2(300, 0));  // off the area, still held
  RunFrames(1);
  EXPECT_FALSE(area.PointerEnter);
  EXPECT_TRUE(area.PointerDown);
  TouchUp(0, kCentre + Vec2(300, 0));
  RunFrames(1);
  EXPECT_FALSE(area.PointerDown);
}

TEST_F(Controls, PopUpWindowClosesFromItsButtonOrItsBackdrop) {
  auto& window = engine().CreateGameObject("window").AddComponent<UI_WindowBlock>();
  window.windowAnim = &MakeAnimator("window anim", {"Open"}, {});
  auto& backdrop = Control<UI_Touch>("block");
  // Stretched over the whole screen, so a tap that misses the close button lands on the backdrop.
  backdrop.GetComponent<RectTransform>()->SetSizeDelta({1080, 1920});
  auto& close = Control<UI_Touch>("close", {300, 500});
  window.block = &backdrop.gameObject();
  window.blockButton = &backdrop;
  window.closeButton = &close;
  backdrop.gameObject().SetActive(false);
  std::vector<std::string> events;
  window.OpenEvent.Subscribe([&] { events.push_back("open"); });
  window.CloseEvent.Subscribe([&] { events.push_back("close"); });
  RunFrames(1);

  window.Open();
  EXPECT_TRUE(window.windowAnim->GetBool("Open"));
  EXPECT_TRUE(backdrop.gameObject().activeSelf());
  Tap(kCentre + Vec2(-300, -500));  // on the backdrop
  EXPECT_FALSE(window.windowAnim->GetBool("Open"));
  EXPECT_FALSE(backdrop.gameObject().activeSelf());
  window.Open();
  Tap(kCentre + Vec2(300, 500));
  // Both ways of closing raise the same event, exactly once for each opening.
  EXPECT_EQ(events, (std::vector<std::string>{"open", "close", "open", "close"}));
}

TEST_F(Controls, CountdownBannerShowsEachSecondThenStops) {
  auto& banner = engine().CreateGameObject("banner").AddComponent<UI_Warning>();
  GameObject& container = engine().CreateGameObject("container", &banner.transform());
  banner.warningContainer = &container;
  banner.timerText = &MakeLabel("count");
  banner.panelAnim = &MakeAnimator("panel", {}, {"Open", "Close"});
  banner.warningAnim = &MakeAnimator("warning", {"Play"}, {});
  container.SetActive(false);
  int stops = 0;
  banner.OnStopWarning.Subscribe([&] { ++stops; });

  // All times below are offsets from this moment, so the test does not depend on what the clock
  // reads when it starts.
  const double t0 = engine().time().time;
  // A count of 3 after a delay of 0.5 s: the digits change at 0.5, 1.5 and 2.5 s, and zero comes
  // at 0.5 + 3 = 3.5 s.
  banner.StartWarning(3, 0.5f);
  // The last frame before the delay ends; the container must still be hidden.
  RunUntilTime(t0 + 0.375);
  EXPECT_FALSE(container.activeSelf());
  struct Step {
    double at;
    const char* shown;
  };
  for (const Step& s : {Step{0.5, "3"}, Step{1.5, "2"}, Step{2.5, "1"}}) {
    RunUntilTime(t0 + s.at);
    EXPECT_EQ(banner.timerText->text(), s.shown) << s.at;
    // 0.875 s is seven frames, the last one before the next change, so each digit is checked at
    // both ends of its second.
    RunUntilTime(t0 + s.at + 0.875);
    EXPECT_EQ(banner.timerText->text(), s.shown) << s.at;
  }
  EXPECT_TRUE(container.activeSelf());
  EXPECT_TRUE(banner.panelAnim->GetTrigger("Open"));
  EXPECT_TRUE(banner.warningAnim->GetBool("Play"));
  EXPECT_EQ(stops, 0);
  // Reaching zero raises the stop event and starts the closing, which goes in steps: the warning
  // animation ends 0.5 s later and the container goes off 1 s later.
  RunUntilTime(t0 + 3.5);
  EXPECT_EQ(banner.timerText->text(), "0");
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(banner.panelAnim->GetTrigger("Close"));
  RunUntilTime(t0 + 3.875);
  EXPECT_TRUE(banner.warningAnim->GetBool("Play"));
  RunUntilTime(t0 + 4.0);
  EXPECT_FALSE(banner.warningAnim->GetBool("Play"));
  RunUntilTime(t0 + 4.375);
  // One frame before the end the container is still on, so the closing animation is not cut short.
  EXPECT_TRUE(container.activeSelf());
  RunUntilTime(t0 + 4.5);
  EXPECT_FALSE(container.activeSelf());
  EXPECT_FALSE(banner.Showing());
  EXPECT_EQ(stops, 1);
}

TEST_F(Controls, TipsAreDrawnFromTheWholeList) {
  auto& tips = engine().CreateGameObject("tips").AddComponent<UI_Tips>();
  tips.tipText = &MakeLabel("tip");
  tips.ShowTip();  // none authored: refused with a warning, label untouched
  EXPECT_EQ(tips.tipText->text(), "");
  EXPECT_TRUE(log.Contains("has no tips to show"));

  tips.tips = {"Aim for the cores.", "Shields recharge between waves.", "Missiles track their target."};
  std::set<std::string> seen;
  // If the three tips are equally likely, the chance that 60 draws miss one of them is about 3 ×
  // (2/3)^60, under one in a billion. The set comparison also fails on a text that is not in the
  // list.
  for (int i = 0; i < 60; ++i) {
    tips.ShowTip();
    seen.insert(tips.tipText->text());
  }
  EXPECT_EQ(seen, std::set<std::string>(tips.tips.begin(), tips.tips.end()));
}

class SafeArea : public Controls {
 protected:
  // A full-screen panel fitted on a screen of this size with this safe area.
  RectTransform& Fit(int width, int height, ScreenRect safe) {
    // The screen is set up before the component is added because the tests read the anchors
    // without running a frame, so the fitting must be done by the time this returns.
    engine().screen().SetSize(width, height);
    engine().screen().safeArea = safe;
    RectTransform& panel = MakeWidget(engine(), canvas, "safe", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel.gameObject().AddComponent<UI_SafeArea>();
    return panel;
  }
};

TEST_F(SafeArea, AnchorsFollowTheScreensSafeAreaOnBothScreens) {
  RectTransform& phone = Fit(1170, 2532, {0, 102, 1170, 2328});  // a notched phone, portrait
  EXPECT_EQ(phone.anchorMin(), Vec2(0, 102.0f / 2532));
  // Anchors are the safe area's edges as fractions of the screen: the top edge is 102 + 2328 =
  // 2430 out of 2532.
  EXPECT_EQ(phone.anchorMax(), Vec2(1, 2430.0f / 2532));

  RectTransform& wide = Fit(2532, 1170, {141, 63, 2250, 1107});  // the same, landscape
  EXPECT_EQ(wide.anchorMin(), Vec2(141.0f / 2532, 63.0f / 1170));
  // The right edge is 141 + 2250 = 2391, and the top is 63 + 1107 = 1170, the full height, hence
  // exactly 1.
  EXPECT_EQ(wide.anchorMax(), Vec2(2391.0f / 2532, 1.0f));
  const UI_SafeArea& fitter = *wide.GetComponent<UI_SafeArea>();
  // The fitter remembers the area in pixels, not in the fractions used for the anchors.
  EXPECT_EQ(fitter.LastSafeArea.x, 141);
  EXPECT_EQ(fitter.LastSafeArea.width, 2250);
}

TEST_F(SafeArea, TheSimulatedPhoneOnlyInsideTheAuthoringTool) {
  UI_SafeArea::Sim = UI_SafeArea::SimDevice::iPhoneX;
  RectTransform& device = Fit(1000, 2000, {0, 0, 1000, 2000});
  EXPECT_EQ(device.anchorMin(), Vec2(0));  // on a device the real area, whatever Sim holds
  EXPECT_EQ(device.anchorMax(), Vec2(1));

  // The area passed in below is again the whole screen, so any inset can come only from the
  // simulated device.
  UI_SafeArea::RunningInEditor = true;
  RectTransform& tall = Fit(1000, 2000, {0, 0, 1000, 2000});
  EXPECT_FLOAT_EQ(tall.anchorMin().y, 0.04187192f);
  EXPECT_FLOAT_EQ(tall.anchorMax().y, 0.04187192f + 0.9039409f);
  // A screen wider than it is tall takes the landscape figures: the inset moves to the sides, from
  // 0.054 to 0.054 + 0.892 = 0.946 of the width.
  RectTransform& flat = Fit(2000, 1000, {0, 0, 2000, 1000});
  EXPECT_FLOAT_EQ(flat.anchorMin().x, 0.054187194f);
  EXPECT_FLOAT_EQ(flat.anchorMax().x, 0.054187194f + 0.89162564f);
}

}  // namespace
