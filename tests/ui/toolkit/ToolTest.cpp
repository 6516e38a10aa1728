// The toolkit's timed operations and formats, stepped frame by frame.
#include "ToolkitTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "ui/toolkit/UI_NumberAnim.h"
#include "ui/toolkit/UI_Tool.h"

using namespace toolkit_test;
using Korvel::UI_NumberAnim;
using Korvel::UI_Tool;

namespace {

class Tool : public ToolkitTest {};

TEST(ToolFormats, TimesAsMinutesAndSecondsOrAsAClock) {
  struct Case {
    float time;
    const char* text;
  };
  for (const Case& c :
       {Case{125.9f, "2:05"}, Case{59.99f, "0:59"}, Case{600, "10:00"}, Case{0, "0:00"}, Case{3725, "62:05"}})
    EXPECT_EQ(UI_Tool::GetTimeFormat(c.time), c.text) << c.time;

  struct Clock {
    int seconds;
    const char* text;
  };
  for (const Clock& c : {Clock{3599, "59:59"}, Clock{3600, "01:00:00"}, Clock{25 * 3600, "01:00:00"},
                         Clock{86399, "23:59:59"}, Clock{65, "01:05"}, Clock{0, "00:00"}})
    EXPECT_EQ(UI_Tool::TimeFromSeconds(c.seconds), c.text) << c.seconds;
}

TEST_F(Tool, NumberAnimCountsInCreditTextAndTakesItsRateFromTheEndValue) {
  Text& label = MakeLabel("credits");
  label.SetText("before");
  // 0 → 1500 in 1 s: 187.5 a frame, truncated, with digit groups; eight steps.
  host.StartProcess(UI_Tool::NumberAnim(&label, 0, 1500, 1, "+", " CR", 0));
  EXPECT_EQ(label.text(), "+187 CR");
  RunFrames(6);
  EXPECT_EQ(label.text(), "+1,312 CR");
  RunFrames(1);
  EXPECT_EQ(label.text(), "+1,500 CR");

  // Starting at 500 the rate is still 1000/s: the count is over after half its duration.
  host.StartProcess(UI_Tool::NumberAnim(&label, 500, 1000, 1, "", "", 0));
  RunFrames(3);
  EXPECT_EQ(label.text(), "1,000");

  // Truncated, never rounded.
  host.StartProcess(UI_Tool::NumberAnim(&label, 999.9f, 1000, 1e6f, "", "", 0));
  EXPECT_EQ(label.text(), "999");
  host.StopAllProcesses();

  // A count that does not go up leaves the label alone; a delay holds the first value back.
  label.SetText("kept");
  host.StartProcess(UI_Tool::NumberAnim(&label, 200, 200, 1, "", "", 0));
  host.StartProcess(UI_Tool::NumberAnim(&label, 40, 80, 1, "", "", 0.5f));
  RunFrames(3);
  EXPECT_EQ(label.text(), "kept");
  RunFrames(1);
  EXPECT_EQ(label.text(), "50");
}

TEST_F(Tool, NumberAnimTowardsZeroOrBelowEndsInsteadOfSpinning) {
  Text& label = MakeLabel("credits");
  bool done = false;
  host.StartProcess(Track(UI_Tool::NumberAnim(&label, -30, -10, 1, "", "", 0), &done));
  RunFrames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(label.text(), "-10");
}

TEST_F(Tool, CountersWriteBeforeTheirFirstTestAndRunOnTheSceneInstance) {
  auto& first = engine().CreateGameObject("counter").AddComponent<UI_NumberAnim>();
  GameObject& second = engine().CreateGameObject("counter 2");
  second.AddComponent<UI_NumberAnim>();
  RunFrames(1);
  EXPECT_EQ(UI_NumberAnim::Instance(), &first);
  EXPECT_EQ(engine().Find("counter 2"), nullptr);  // the second one removed its own object

  Text& label = MakeLabel("score");
  UI_NumberAnim::Instance()->StartAnim(label, 50, 50, 1, "x", "");
  EXPECT_EQ(label.text(), "x50");  // equal start and end: written once
  label.SetText("");
  RunFrames(2);
  EXPECT_EQ(label.text(), "");

  UI_NumberAnim::Instance()->StartClockAnim(label, 0, 125, 1);
  EXPECT_EQ(label.text(), "0:15");  // 15.6 s after the first frame
  RunFrames(8);
  EXPECT_EQ(label.text(), "2:05");
}

TEST_F(Tool, SliderAnimMovesAtAnEvenRateAndLandsExactly) {
  Image& track = MakeBox(engine(), canvas, "track", {0, 0}, {400, 40});
  auto& slider = track.gameObject().AddComponent<Slider>();
  std::vector<float> seen;
  slider.onValueChanged.Subscribe([&](float v) { seen.push_back(v); });

  host.StartProcess(UI_Tool::SliderAnim(&slider, 0, 1, 0.5f));
  RunFrames(5);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));

  bool done = false;
  host.StartProcess(Track(UI_Tool::SliderAnim(&slider, 0.3f, 0.3f, 1), &done));
  EXPECT_TRUE(done);  // nothing to move: set and ended in the same frame
  EXPECT_FLOAT_EQ(slider.value(), 0.3f);

  // A target the slider cannot hold (its range is 0..1) still ends.
  done = false;
  host.StartProcess(Track(UI_Tool::SliderAnim(&slider, 0.5f, 2, 0.25f), &done));
  RunFrames(3);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(slider.value(), 1);
}

TEST_F(Tool, ProgressiveTextTypesWholeCharacters) {
  Text& label = MakeLabel("typed");
  host.StartProcess(UI_Tool::ProgressiveTextAnim(&label, "h\xC3\xA9llo", 0.5f));  // "héllo", 0.1 s apart
  EXPECT_EQ(label.text(), "h");
  RunFrames(1);
  EXPECT_EQ(label.text(), "h\xC3\xA9");
  RunFrames(3);
  EXPECT_EQ(label.text(), "h\xC3\xA9llo");

  host.StartProcess(UI_Tool::ProgressiveTextAnim(&label, "", 1));
  EXPECT_EQ(label.text(), "");
}

TEST_F(Tool, FadeGraphicStopsPastItsTargetWithoutAClamp) {
  Image& image = MakeBox(engine(), canvas, "image", {0, 0}, {100, 100});
  image.SetColor({0.2f, 0.4f, 0.6f, 1});
  // Out over 0.3 s: 3.33 a second, 0.4167 a frame: 0.583, 0.167, then -0.25 ends it.
  host.StartProcess(UI_Tool::FadeGraphic(&image, 0.3f, true, 1));
  RunFrames(4);
  EXPECT_NEAR(image.alpha(), -0.25f, 1e-5f);
  EXPECT_FLOAT_EQ(image.color().x, 0.2f);  // the colour is kept
  EXPECT_FLOAT_EQ(image.color().z, 0.6f);

  // In from 0 towards 0.8 over 0.3 s: 0.333, 0.667, then 1.0 ends it.
  image.SetAlpha(0);
  host.StartProcess(UI_Tool::FadeGraphic(&image, 0.3f, false, 0.8f));
  RunFrames(4);
  EXPECT_NEAR(image.alpha(), 1.0f, 1e-5f);

  // Towards an opacity not above the current one: nothing changes.
  image.SetAlpha(0.5f);
  host.StartProcess(UI_Tool::FadeGraphic(&image, 0.3f, false, 0.5f));
  RunFrames(2);
  EXPECT_FLOAT_EQ(image.alpha(), 0.5f);
}

TEST_F(Tool, FadeCanvasGroupSetsItsFlagsFirstAndEndsExactly) {
  auto& group = MakeWidget(engine(), canvas, "panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                    .gameObject()
                    .AddComponent<CanvasGroup>();
  host.StartProcess(UI_Tool::FadeCanvasGroup(&group, 0.3f, true, false, false));
  EXPECT_FALSE(group.interactable());
  EXPECT_FALSE(group.blocksRaycasts());
  EXPECT_GT(group.alpha(), 0.5f);
  RunFrames(3);
  EXPECT_EQ(group.alpha(), 0);

  bool done = false;
  host.StartProcess(Track(UI_Tool::FadeCanvasGroup(&group, 1, true, true, true), &done));
  EXPECT_TRUE(done);  // already there
  EXPECT_TRUE(group.interactable());

  host.StartProcess(UI_Tool::FadeCanvasGroup(&group, 0.5f, false, true, true));
  RunFrames(2);
  EXPECT_FLOAT_EQ(group.alpha(), 0.75f);
  RunFrames(2);
  EXPECT_EQ(group.alpha(), 1);
}

TEST_F(Tool, ButtonColourAndOpenFlag) {
  Image& box = MakeBox(engine(), canvas, "button", {0, 0}, {100, 100});
  auto& button = box.gameObject().AddComponent<Button>();
  ColorBlock before = button.colors();
  before.colorMultiplier = 2;
  button.SetColors(before);
  const Vec4 gold{1, 0.8f, 0.2f, 1};
  UI_Tool::ChangeButtonColor(button, gold);
  const ColorBlock& after = button.colors();
  EXPECT_EQ(after.normalColor, gold);
  EXPECT_EQ(after.highlightedColor, gold);
  EXPECT_EQ(after.selectedColor, gold);
  EXPECT_EQ(after.pressedColor, before.pressedColor);
  EXPECT_EQ(after.disabledColor, before.disabledColor);
  EXPECT_EQ(after.colorMultiplier, 2);
  EXPECT_EQ(after.fadeDuration, before.fadeDuration);

  Animator& window = MakeAnimator("window", {"Open"}, {});
  UI_Tool::AnimOpen(window, true);
  EXPECT_TRUE(window.GetBool("Open"));
  UI_Tool::AnimOpen(window, false);
  EXPECT_FALSE(window.GetBool("Open"));
}

}  // namespace
