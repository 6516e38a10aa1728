// The toolkit's components that animate widgets: slides, wipes, lights, the screen fade, the
// pop-up backdrop, stars and the score gauges.
#include "ToolkitTestSupport.h"
#include "engine/ui/Slider.h"
#include "ui/toolkit/UI_Background.h"
#include "ui/toolkit/UI_DoubleSliderScore.h"
#include "ui/toolkit/UI_ImageAnim.h"
#include "ui/toolkit/UI_LightAnim.h"
#include "ui/toolkit/UI_LineLightAnim.h"
#include "ui/toolkit/UI_MaskAnim.h"
#include "ui/toolkit/UI_ScreenFader.h"
#include "ui/toolkit/UI_Stars.h"

using namespace toolkit_test;
using namespace Korvel;

namespace {

// Adds nothing to ToolkitTest; it gives the suite its name and is the base of the Fader and Gauges
// fixtures.
class Animations : public ToolkitTest {};

TEST_F(Animations, ImageSlidesByItsOffsetAtTheHorizontalSpeedAndResets) {
  Image& image = MakeBox(engine(), canvas, "light", {-300, 40}, {50, 50});
  auto& anim = engine().CreateGameObject("anim").AddComponent<UI_ImageAnim>();
  anim.image = &image;
  anim.moveOffset = {200, 0};
  anim.duration = 0.5f;
  RectTransform& rect = *image.GetComponent<RectTransform>();

  anim.StartAnim();
  // 200 units in 0.5 s give 400 units a second, which is 50 in a frame of 0.125 s.
  EXPECT_FLOAT_EQ(anim.speed, 400);
  // No frame has run yet: StartAnim takes the first step itself, from -300 to -250.
  EXPECT_FLOAT_EQ(rect.anchoredPosition().x, -250);  // 50 units a frame
  RunFrames(2);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().x, -150);
  // Four more steps would reach 50, but the move is held at its destination, -300 + 200 = -100.
  RunFrames(4);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().x, -100);  // never past the destination
  EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 40);

  // A replay starts from the first position, not from where the last move ended.
  anim.StartAnim();
  // The position is put back to -300 before the first step is taken; going on from -100 would have
  // given -50.
  EXPECT_FLOAT_EQ(rect.anchoredPosition().x, -250);
  RunFrames(6);
  anim.ResetAnim();
  EXPECT_FLOAT_EQ(rect.anchoredPosition().x, -300);

  // Only the horizontal part sets the speed: a vertical offset alone never moves.
  anim.moveOffset = {0, 100};
  // The speed is 0 / 0.5 = 0 here, so six frames leave the height at 40.
  anim.StartAnim();
  RunFrames(6);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 40);
}

TEST_F(Animations, MaskOpensFromItsSideWhileTheContentStandsStill) {
  RectTransform& frame =
      MakeWidget(engine(), canvas, "frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
  RectTransform& mask = MakeWidget(engine(), frame.gameObject(), "mask", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform& content =
      MakeWidget(engine(), mask.gameObject(), "content", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  mask.SetSizeDelta({-20, -20});
  // The wipe collapses its mask when it is enabled and needs its three transforms by then, so the
  // object has to stay off until they are assigned.
  frame.gameObject().SetActive(false);  // authored while off, then switched on
  auto& wipe = frame.gameObject().AddComponent<UI_MaskAnim>();
  wipe.refSizeTransform = &frame;
  wipe.maskTransform = &mask;
  wipe.contentTransform = &content;
  frame.gameObject().SetActive(true);
  // The mask was authored stretched over the frame with a margin; enabling replaces both the
  // anchors and the size, so later sizes are absolute and not relative to the frame.
  EXPECT_EQ(mask.anchorMin(), Vec2(0.5f));  // collapsed, centred, on enable
  EXPECT_EQ(mask.anchorMax(), Vec2(0.5f));
  EXPECT_EQ(mask.sizeDelta(), Vec2(0));
  RunFrames(1);
  int completed = 0;
  wipe.animCompleteEvent.Subscribe([&] { ++completed; });

  wipe.StartAnim();  // right, over 1 s: 400 units a second
  // An opening to the right begins as a strip of no width and full height at the left edge, which
  // is -400 / 2 = -200 from the centre.
  EXPECT_EQ(mask.sizeDelta(), Vec2(0, 100));
  EXPECT_FLOAT_EQ(mask.localPosition().x, -200);
  EXPECT_EQ(content.sizeDelta(), Vec2(400, 100));
  // Four frames are 0.5 s, so the mask is 200 wide and its centre lies at -200 + 200 / 2 = -100.
  // The content, a child of the mask, is shifted by +100 to cancel that and appears not to move.
  RunFrames(4);
  EXPECT_FLOAT_EQ(mask.sizeDelta().x, 200);
  EXPECT_FLOAT_EQ(mask.localPosition().x, -100);
  EXPECT_FLOAT_EQ(content.localPosition().x, 100);  // content stays over the frame
  // Seven frames give 7 × 50 = 350 units; the eighth reaches 1 s and raises the event.
  RunFrames(3);
  EXPECT_EQ(completed, 0);
  EXPECT_FLOAT_EQ(mask.sizeDelta().x, 350);
  RunFrames(1);  // the game clock reaches the end time
  EXPECT_EQ(completed, 1);
  // The wipe ends fully open, even though its last frame of time went to ending it.
  EXPECT_FLOAT_EQ(mask.sizeDelta().x, 400);
  EXPECT_FLOAT_EQ(mask.localPosition().x, 0);
  EXPECT_FLOAT_EQ(content.localPosition().x, 0);
  RunFrames(2);
  // The count still stands at one after two more frames: completion is raised once per run, not on
  // each frame after the end.
  EXPECT_EQ(completed, 1);

  wipe.direction = UI_MaskAnim::Direction::Left;
  wipe.ResetAnim();
  // Opening to the left starts from the opposite edge, so the empty mask waits at +200.
  EXPECT_FLOAT_EQ(mask.localPosition().x, 200);
  EXPECT_FLOAT_EQ(mask.sizeDelta().x, 0);
}

TEST_F(Animations, LightAnimWipesItsMaskResetsBothAndTintsItsImage) {
  RectTransform& frame =
      MakeWidget(engine(), canvas, "frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
  RectTransform& mask = MakeWidget(engine(), frame.gameObject(), "mask", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform& content =
      MakeWidget(engine(), mask.gameObject(), "content", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Image& shine = MakeBox(engine(), content.gameObject(), "shine", {-200, 0}, {40, 100});
  auto& wipe = frame.gameObject().AddComponent<UI_MaskAnim>();
  wipe.refSizeTransform = &frame;
  wipe.maskTransform = &mask;
  wipe.contentTransform = &content;
  auto& slide = frame.gameObject().AddComponent<UI_ImageAnim>();
  slide.image = &shine;
  slide.moveOffset = {400, 0};
  auto& light = frame.gameObject().AddComponent<UI_LightAnim>();
  // The light is given only the two animations; it reaches the mask and the shine image through
  // them.
  light.maskAnim = &wipe;
  light.imageAnim = &slide;
  wipe.animCompleteEvent.Subscribe([&] { slide.StartAnim(); });  // as a screen wires it
  RunFrames(1);

  light.PlayAnim();
  // Twelve frames are 1.5 s, longer than the 1 s wipe, so the completion event has fired and the
  // slide it starts is under way.
  RunFrames(12);
  EXPECT_TRUE(slide.animPlayed);
  EXPECT_GT(shine.GetComponent<RectTransform>()->anchoredPosition().x, -200);
  light.ResetAnim();
  // One reset covers both parts: the shine is back at its authored -200 and the mask is closed
  // again.
  EXPECT_FLOAT_EQ(shine.GetComponent<RectTransform>()->anchoredPosition().x, -200);
  EXPECT_FLOAT_EQ(mask.sizeDelta().x, 0);
  light.SetLightColor({1, 0.5f, 0, 1});
  EXPECT_EQ(shine.color(), Vec4(1, 0.5f, 0, 1));
}

TEST_F(Animations, LineLightLoopsUpwardAndStops) {
  RectTransform& line =
      MakeWidget(engine(), canvas, "line", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 200});
  RectTransform& dot =
      MakeWidget(engine(), line.gameObject(), "dot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {3, 0}, {10, 10});
  auto& anim = line.gameObject().AddComponent<UI_LineLightAnim>();
  anim.lineRect = &line;
  anim.lineLightRect = &dot;
  // With frames of 0.125 s the dot climbs 50 units per update.
  anim.speed = 400;  // 50 a frame
  RunFrames(1);      // first frame: placed at the start
  EXPECT_FLOAT_EQ(anim.heightDestination, 200);
  EXPECT_FLOAT_EQ(anim.startPos, -220);
  EXPECT_FLOAT_EQ(dot.localPosition().y, -170);  // Start then a first Update in the same frame
  // Seven more steps add 350, from -170 to 180.
  RunFrames(7);
  EXPECT_FLOAT_EQ(dot.localPosition().y, 180);
  // The next step would reach 230, beyond the destination of 200, so this frame only puts the dot
  // back at -220 and takes no step from there.
  RunFrames(1);
  EXPECT_FLOAT_EQ(dot.localPosition().y, -220);  // reached the top: back to the start
  EXPECT_FLOAT_EQ(dot.localPosition().x, 3);
  // Moves the dot off its start, so that the return to -220 checked next is the work of Stop().
  RunFrames(1);
  anim.Stop();
  EXPECT_FLOAT_EQ(dot.localPosition().y, -220);
  RunFrames(2);
  EXPECT_FLOAT_EQ(dot.localPosition().y, -220);
  // Play() does not move the dot by itself; the next update takes a single step, to -170.
  anim.Play();
  RunFrames(1);
  EXPECT_FLOAT_EQ(dot.localPosition().y, -170);
}

// The fader component sits on the root and its image on a child, so the image's object can be
// switched off while the component stays active to run the next fade.
class Fader : public Animations {
 protected:
  // Authored while off, then switched on: it wakes with its image in place.
  Fader() {
    GameObject& root = MakeWidget(engine(), canvas, "fader", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject();
    root.SetActive(false);
    screen = &MakeWidget(engine(), root, "screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                  .gameObject()
                  .AddComponent<Image>();
    fader = &root.AddComponent<UI_ScreenFader>();
    fader->screenImage = screen;
    root.SetActive(true);
  }
  UI_ScreenFader* fader = nullptr;
  Image* screen = nullptr;
};

TEST_F(Fader, FadesToBlackOnRealTimeAndStaysBlack) {
  EXPECT_FALSE(screen->gameObject().activeSelf());  // a scene starts unfaded
  engine().time().timeScale = 0;                    // paused: the fade still runs
  // Over 0.5 s each frame of 0.125 s changes the opacity by 0.25, and the first step is taken
  // inside the call.
  UI_ScreenFader::FadeOut(0.5f);
  EXPECT_TRUE(screen->gameObject().activeSelf());
  EXPECT_EQ(screen->color(), Vec4(0, 0, 0, 0.25f));
  RunFrames(2);
  EXPECT_FLOAT_EQ(screen->alpha(), 0.75f);
  // Only one step is left, so the extra frames show that the opacity stops at exactly 1 and the
  // image stays on.
  RunFrames(3);
  EXPECT_EQ(screen->alpha(), 1);
  EXPECT_TRUE(screen->gameObject().activeSelf());
  EXPECT_TRUE(UI_ScreenFader::Faded());

  // The mirror case: the first step at once takes 1 down to 0.75, and the remaining three fit in
  // the four frames below. At the end the image is switched off and the running flag cleared.
  UI_ScreenFader::FadeIn(0.5f);
  EXPECT_TRUE(fader->fadeIn);
  EXPECT_FLOAT_EQ(screen->alpha(), 0.75f);
  RunFrames(4);
  EXPECT_EQ(screen->color(), Vec4(0, 0, 0, 0));
  EXPECT_FALSE(screen->gameObject().activeSelf());
  EXPECT_FALSE(fader->fadeIn);
  EXPECT_FALSE(UI_ScreenFader::Faded());
}

TEST_F(Fader, FadeFromBlackCancelsAFadeToBlackButNotTheOtherWayRound) {
  // Four seconds are 32 frames, so this fade is still far from done when the opposite one begins.
  UI_ScreenFader::FadeOut(4);
  RunFrames(2);
  UI_ScreenFader::FadeIn(0.5f);
  RunFrames(4);
  EXPECT_FALSE(screen->gameObject().activeSelf());
  RunFrames(8);  // the fade to black would have gone on writing had it not stopped
  EXPECT_EQ(screen->alpha(), 0);

  UI_ScreenFader::FadeIn(0.5f);
  UI_ScreenFader::FadeOut(0.25f);  // ends at once: a fade from black is running
  // Five frames outlast both durations, so the final state belongs to the fade from black alone.
  RunFrames(5);
  EXPECT_FALSE(screen->gameObject().activeSelf());
  EXPECT_EQ(screen->alpha(), 0);
}

// The newcomer gives way: after one frame its object can no longer be found and Instance() still
// returns the fixture's fader. The reference to the second object must not be used past that
// frame.
TEST_F(Fader, OnePerScene) {
  GameObject& second = engine().CreateGameObject("fader 2");
  second.AddComponent<UI_ScreenFader>();
  RunFrames(1);
  EXPECT_EQ(UI_ScreenFader::Instance(), fader);
  EXPECT_EQ(engine().Find("fader 2"), nullptr);
}

TEST_F(Animations, BackgroundHidesAfterItsFadeAndShowsAgainAtItsAuthoredOpacity) {
  Image& dim = MakeBox(engine(), canvas, "dim", {0, 0}, {1080, 1920});
  dim.SetColor({0, 0, 0, 0.6f});
  dim.gameObject().SetActive(false);
  GameObject& holder = engine().CreateGameObject("backdrop");
  holder.SetActive(false);  // authored while off, then switched on
  auto& background = holder.AddComponent<UI_Background>();
  background.backgroundImage = &dim;
  holder.SetActive(true);
  // The opacity is taken from the image's authored colour on enable, before any fade has altered
  // it; this is the value Display() returns to.
  EXPECT_FLOAT_EQ(background.backgroundAlpha, 0.6f);
  // Visibility is carried by the image's enabled flag, while its object is switched on even though
  // it was authored off.
  EXPECT_TRUE(dim.gameObject().activeSelf());
  EXPECT_FALSE(dim.enabled());  // not active on start

  background.Display();
  EXPECT_TRUE(dim.enabled());
  background.Hide();
  // The image is already transparent here but stays enabled until the 0.35 s have passed, and the
  // first frame beyond that is the third.
  RunFrames(2);  // 0.25 s
  EXPECT_LE(dim.alpha(), 0);
  EXPECT_TRUE(dim.enabled());
  RunFrames(1);  // 0.375 s: past 0.35
  EXPECT_FALSE(dim.enabled());

  background.Display();
  EXPECT_TRUE(dim.enabled());
  RunFrames(4);
  // The fade moves in whole frames and may pass 0.6 a little, hence a range; the small tolerance
  // absorbs float rounding.
  EXPECT_GE(dim.alpha(), 0.6f - 1e-6f);
  EXPECT_LT(dim.alpha(), 0.9f);
  // One second after Display() the image is still enabled, so the earlier Hide() does not switch
  // it off again.
  RunFrames(4);
  EXPECT_TRUE(dim.enabled());
}

TEST_F(Animations, StarsIdleAndFlashOneAfterAnother) {
  auto& stars = engine().CreateGameObject("stars").AddComponent<UI_Stars>();
  for (const char* name : {"star 1", "star 2", "star 3"})
    stars.starsAnim.push_back(&MakeAnimator(name, {"Idle"}, {"Flash"}));
  auto star = [&](int i) { return stars.starsAnim[size_t(i)].Get(); };

  stars.IdleStars(2);
  EXPECT_TRUE(star(0)->GetBool("Idle"));
  EXPECT_TRUE(star(1)->GetBool("Idle"));
  EXPECT_FALSE(star(2)->GetBool("Idle"));

  // Clears the idle state set above, so any star found idle later was put there by the flash
  // sequence.
  stars.IdleStars(0);
  stars.FlashStars(2);
  RunFrames(2);  // 0.25 s
  EXPECT_FALSE(star(0)->GetTrigger("Flash"));
  // The first flash comes after a short wait that ends between 0.25 s and 0.375 s, not within the
  // call.
  RunFrames(1);  // 0.375 s
  EXPECT_TRUE(star(0)->GetTrigger("Flash"));
  EXPECT_FALSE(star(0)->GetBool("Idle"));
  // Within the next second the first star settles into idle and the second flashes; the third lies
  // beyond the requested count of two and is never touched.
  RunUntilTime(engine().time().time + 1);
  EXPECT_TRUE(star(0)->GetBool("Idle"));
  EXPECT_TRUE(star(1)->GetTrigger("Flash"));
  RunUntilTime(engine().time().time + 1);
  EXPECT_TRUE(star(1)->GetBool("Idle"));
  EXPECT_FALSE(star(2)->GetTrigger("Flash"));
  EXPECT_FALSE(star(2)->GetBool("Idle"));

  stars.FlashStars(0);  // nothing happens
  // 20 frames are 2.5 s, far more than the wait before a first flash, so a stray one would have
  // shown.
  RunFrames(20);
  EXPECT_FALSE(star(2)->GetTrigger("Flash"));
}

// Two gauges that continue each other: the first covers scores 0 to 1 (up to 100%), the second 1
// to 2. Every colour is different, so a test can tell which gauge and which of its two states was
// picked.
class Gauges : public Animations {
 protected:
  Gauges() {
    score.scoreText = &MakeLabel("percent");
    score.sliderBgImage = &MakeBox(engine(), canvas, "bg", {0, -200}, {400, 40});
    for (int i = 0; i < 2; ++i) {
      Image& fill = MakeBox(engine(), canvas, i ? "fill 2" : "fill 1", {0, -200}, {400, 40});
      UI_DoubleSliderScore::Score s;
      s.Slider = &fill.gameObject().AddComponent<Slider>();
      s.FillImage = &fill;
      s.MinValue = float(i);
      s.MaxValue = float(i + 1);
      s.FillColor = i ? green : blue;
      s.FullColor = i ? gold : cyan;
      score.scores.push_back(s);
    }
  }
  float Gauge(int i) const { return score.scores[size_t(i)].Slider->value(); }
  Vec4 Fill(int i) const { return score.scores[size_t(i)].FillImage->color(); }
  std::string Text() const { return score.scoreText->text(); }
  Vec4 Background() const { return score.sliderBgImage->color(); }

  const Vec4 blue{0, 0, 1, 1}, cyan{0, 1, 1, 1}, green{0, 1, 0, 1}, gold{1, 0.8f, 0, 1};
  // Default member initialisers run before the constructor's body, so the component and the
  // colours above are ready when the body uses them.
  UI_DoubleSliderScore& score = engine().CreateGameObject("score").AddComponent<UI_DoubleSliderScore>();
};

TEST_F(Gauges, DisplayFillsTheGaugesTheScorePassed) {
  // 1.5 passes the first gauge's maximum, which fills it and gives it its full colour. The second
  // gets (1.5 - 1) / (2 - 1) = 0.5 in its fill colour, and the background takes the colour of the
  // highest gauge reached.
  score.DisplayScore(1.5f);
  EXPECT_EQ(Text(), "150%");
  EXPECT_EQ(Gauge(0), 1);
  EXPECT_EQ(Fill(0), cyan);
  EXPECT_FLOAT_EQ(Gauge(1), 0.5f);
  EXPECT_EQ(Fill(1), green);
  EXPECT_EQ(Background(), green);

  score.DisplayScore(0);
  EXPECT_EQ(Text(), "0%");
  EXPECT_EQ(Gauge(0), 0);
  EXPECT_EQ(Gauge(1), 0);
  // With no gauge reached, the background falls back to white.
  EXPECT_EQ(Background(), Vec4(1));

  // Exactly a boundary: the lower record is full, the upper one stays empty.
  score.DisplayScore(1);
  EXPECT_EQ(Text(), "100%");
  EXPECT_EQ(Gauge(0), 1);
  EXPECT_EQ(Gauge(1), 0);
  EXPECT_EQ(Background(), cyan);

  score.DisplayScore(0.257f);
  // The percentage is cut, not rounded: 25.7 is shown as 25.
  EXPECT_EQ(Text(), "25%");
  EXPECT_NEAR(Gauge(0), 0.257f, 1e-6f);
  EXPECT_EQ(Background(), blue);
}

TEST_F(Gauges, AnimatedDisplayCountsWhileTheGaugesFillInTurn) {
  // The count runs 2.25 s; gauge 1 fills in 1.5 s, then a 1.5 s pause, then gauge 2 in 0.75 s.
  // Both take their first step at once: after 6 frames 7 steps (0.875 s) are done.
  score.DisplayAnimScore(1.5f);
  const double t0 = engine().time().time;
  RunFrames(6);
  // Both run at the same pace of 1.5 s per whole score: 0.875 / 1.5 = 0.583, which the text cuts
  // to 58%.
  EXPECT_NEAR(Gauge(0), 0.875f / 1.5f, 1e-5f);
  EXPECT_EQ(Gauge(1), 0);
  EXPECT_EQ(Text(), "58%");
  // The count is over, but the gauges are still in the pause that lasts from 1.5 s to 3 s, so the
  // second is empty although the text already reads 150%.
  RunUntilTime(t0 + 2.25);
  EXPECT_EQ(Gauge(0), 1);
  EXPECT_EQ(Gauge(1), 0);
  EXPECT_EQ(Text(), "150%");
  // Half a second into the second gauge's 0.75 s; only a range is checked, as its exact step does
  // not matter here.
  RunUntilTime(t0 + 3.5);
  EXPECT_GT(Gauge(1), 0);
  EXPECT_LT(Gauge(1), 0.5f);
  RunUntilTime(t0 + 4.5);
  EXPECT_FLOAT_EQ(Gauge(1), 0.5f);
  EXPECT_EQ(Background(), green);
  EXPECT_EQ(Text(), "150%");
}

TEST_F(Gauges, AnimatedCountOfABigScoreTakesFiveSecondsAndGroupsItsDigits) {
  // At 1.5 s per whole score this count would take 18.51 s; the limit of five seconds has it
  // finished by 5.25 s.
  score.DisplayAnimScore(12.34f);
  RunUntilTime(engine().time().time + 5.25);
  EXPECT_EQ(Text(), "1,234%");
}

}  // namespace
