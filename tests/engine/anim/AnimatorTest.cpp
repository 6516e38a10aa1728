#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/ColorTarget.h"
#include "engine/core/Template.h"

using namespace engine;

namespace {

// A stand-in for a renderer or widget colour.
class Tint : public Component, public ColorTarget {
 public:
  Tint() { wantsFrameCalls_ = false; }
  Vec4 GetColor() const override { return color; }
  void SetColor(const Vec4& c) override { color = c; }
  Vec4 color{1};
};

// The ship's controller: it flies in on "Enter" (z from -10 to 0 over 1 s), then idles; "Exit"
// flies it out from any state.
std::shared_ptr<AnimatorController> ShipController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Enter").AddTrigger("Exit");
  c->AddState("Idle", AnimationClip("idle", 1, true));
  c->AddState("Enter",
              AnimationClip("enter", 1).Add("", AnimProperty::LocalPositionZ, KeyedCurve::Linear(0, -10, 1, 0)));
  c->AddState("Hover", AnimationClip("hover", 2, true));
  c->AddState("Exit",
              AnimationClip("exit", 0.5f).Add("", AnimProperty::LocalPositionZ, KeyedCurve::Linear(0, 0, 0.5f, 20)));
  c->AddTransition("", "Enter", {OnTrigger("Enter")});
  c->AddTransition("Enter", "Hover", {}, true);
  c->AddTransition("", "Exit", {OnTrigger("Exit")});
  return c;
}

// A panel that opens on the boolean "Open" (scale x 0 to 1 over 0.25 s) and closes when it clears.
std::shared_ptr<AnimatorController> PanelController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Open");
  c->AddState("Closed", AnimationClip("closed", 0).Add("", AnimProperty::LocalScaleX, KeyedCurve::Constant(0, 0, 0)));
  c->AddState("Opened",
              AnimationClip("opened", 0.25f).Add("", AnimProperty::LocalScaleX, KeyedCurve::Linear(0, 0, 0.25f, 1)));
  c->AddTransition("", "Opened", {IfTrue("Open")});
  c->AddTransition("Opened", "Closed", {IfFalse("Open")});
  return c;
}

class AnimatorTest : public EngineTest {
 protected:
  AnimatorTest() { backend().SetFrameSeconds(1.0 / 64); }  // exact in binary: clip ends land on frames
  GameObject& object = engine().CreateGameObject("Ship");
};

TEST_F(AnimatorTest, TriggerEntersStatePlaysClipAndFinishes) {
  auto& anim = object.AddComponent<Animator>(ShipController());
  std::vector<std::string> entered, finished;
  anim.stateEntered.Subscribe([&](const std::string& s) { entered.push_back(s); });
  anim.animationFinished.Subscribe([&](const std::string& s) { finished.push_back(s); });
  EXPECT_EQ(anim.currentStateName(), "Idle");

  RunFrames(4);
  EXPECT_EQ(anim.currentStateName(), "Idle");  // nothing happens without the trigger
  anim.SetTrigger("Enter");
  RunFrames(1);
  EXPECT_EQ(anim.currentStateName(), "Enter");
  EXPECT_FALSE(anim.GetTrigger("Enter")) << "the transition consumes its trigger";
  EXPECT_NEAR(object.transform().localPosition().z, -10 + 10.0f / 64, 1e-4f);

  RunFrames(31);  // half a second in
  EXPECT_NEAR(object.transform().localPosition().z, -5, 1e-4f);
  EXPECT_TRUE(finished.empty());

  RunFrames(32);  // the clip's last frame
  EXPECT_EQ(finished, std::vector<std::string>{"Enter"});
  EXPECT_EQ(anim.currentStateName(), "Hover") << "the clip-end transition follows at once";
  EXPECT_NEAR(object.transform().localPosition().z, 0, 1e-5f);
  EXPECT_EQ(entered, (std::vector<std::string>{"Enter", "Hover"}));

  RunFrames(200);  // a looping clip never reports an end
  EXPECT_EQ(finished.size(), 1u);

  anim.SetTrigger("Exit");
  RunFrames(16);
  EXPECT_EQ(anim.currentStateName(), "Exit");
  EXPECT_NEAR(object.transform().localPosition().z, 10, 1e-4f);
}

TEST_F(AnimatorTest, BooleanOpensAndClosesWithoutReenteringEachFrame) {
  auto& anim = object.AddComponent<Animator>(PanelController());
  int opened = 0;
  anim.stateEntered.Subscribe([&](const std::string& s) { opened += s == "Opened"; });
  RunFrames(2);
  EXPECT_EQ(object.transform().localScale().x, 0);

  anim.SetBool("Open", true);
  EXPECT_TRUE(anim.GetBool("Open"));
  RunFrames(8);
  EXPECT_NEAR(object.transform().localScale().x, 0.5f, 1e-5f);
  RunFrames(30);
  EXPECT_EQ(anim.currentStateName(), "Opened");
  EXPECT_EQ(opened, 1) << "an any-state transition does not restart the state it leads to";
  EXPECT_NEAR(object.transform().localScale().x, 1, 1e-6f);

  anim.SetBool("Open", false);
  RunFrames(1);
  EXPECT_EQ(anim.currentStateName(), "Closed");
  EXPECT_EQ(object.transform().localScale().x, 0);
}

TEST_F(AnimatorTest, SpeedAndUnscaledTime) {
  auto& fast = object.AddComponent<Animator>(ShipController());
  fast.speed = 2;
  auto& ui = engine().CreateGameObject("Panel").AddComponent<Animator>(PanelController());
  ui.useUnscaledTime = true;
  fast.SetTrigger("Enter");
  RunFrames(16);  // 16 frames at double speed: half the clip
  EXPECT_NEAR(object.transform().localPosition().z, -5, 1e-4f);

  engine().time().timeScale = 0;  // paused game: only the interface animates
  ui.SetBool("Open", true);
  RunFrames(8);
  EXPECT_NEAR(ui.transform().localScale().x, 0.5f, 1e-5f);
  float z = object.transform().localPosition().z;
  RunFrames(8);
  EXPECT_EQ(object.transform().localPosition().z, z);
}

TEST_F(AnimatorTest, TracksDriveChildrenColourActiveAndRotation) {
  GameObject& turret = engine().CreateGameObject("Turret", &object.transform());
  GameObject& flash = engine().CreateGameObject("Flash", &turret.transform());
  auto& tint = flash.AddComponent<Tint>();
  auto c = std::make_shared<AnimatorController>();
  AnimationClip clip("fire", 1);
  clip.Add("Turret/Flash", AnimProperty::ColorA, KeyedCurve::Linear(0, 1, 1, 0))
      .Add("Turret/Flash", AnimProperty::Active, KeyedCurve({{0, 1, 0, 0}, {0.5f, 0, 0, 0}}))
      // Both angles on one target: applying them one at a time would read back a different
      // but equivalent triple after x passes 90.
      .Add("Turret", AnimProperty::LocalEulerX, KeyedCurve::Constant(0, 1, 200))
      .Add("Turret", AnimProperty::LocalEulerY, KeyedCurve::Constant(0, 1, 30))
      .Add("Turret/Missing", AnimProperty::LocalPositionX, KeyedCurve::Constant(0, 1, 5));
  c->AddState("Fire", clip);
  object.AddComponent<Animator>(c);

  RunFrames(16);
  EXPECT_NEAR(tint.color.w, 0.75f, 1e-5f);
  EXPECT_EQ(tint.color.x, 1) << "the other channels are kept";
  EXPECT_TRUE(flash.activeSelf());
  EXPECT_LT(math::Angle(turret.transform().localRotation(), math::Euler(200, 30, 0)), 0.01f);
  RunFrames(17);
  EXPECT_FALSE(flash.activeSelf());
}

TEST_F(AnimatorTest, SwitchingOffStartsOverUnlessKept) {
  auto& anim = object.AddComponent<Animator>(PanelController());
  anim.SetBool("Open", true);
  RunFrames(20);
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(anim.currentStateName(), "Closed");
  EXPECT_FALSE(anim.GetBool("Open"));

  anim.keepStateOnDisable = true;
  anim.SetBool("Open", true);
  RunFrames(20);
  object.SetActive(false);
  RunFrames(3);
  object.SetActive(true);
  EXPECT_EQ(anim.currentStateName(), "Opened");
  EXPECT_TRUE(anim.GetBool("Open"));
}

TEST_F(AnimatorTest, ParametersSetBeforeTheObjectFirstWakesAreKept) {
  // A panel built switched off is told to open before it has ever been active.
  GameObject& hidden = engine().CreateGameObject("Hidden");
  hidden.SetActive(false);
  auto& anim = hidden.AddComponent<Animator>(PanelController());
  anim.SetBool("Open", true);
  EXPECT_TRUE(anim.GetBool("Open"));
  hidden.SetActive(true);
  RunFrames(20);
  EXPECT_EQ(anim.currentStateName(), "Opened");
}

TEST_F(AnimatorTest, WrongParametersAndControllersAreReported) {
  auto& anim = object.AddComponent<Animator>(PanelController());
  anim.SetTrigger("Open");  // a boolean, not a trigger
  anim.SetBool("Fire", true);
  anim.Play("Nowhere");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on \"Ship\": trigger \"Open\" does not exist"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "boolean \"Fire\" does not exist"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "state \"Nowhere\" does not exist"));
  EXPECT_FALSE(anim.GetBool("Open"));

  struct Case {
    std::function<void(AnimatorController&)> damage;
    const char* message;
  } cases[] = {
      {[](AnimatorController& c) { c.AddTransition("Closed", "Ajar", {}); }, "no state \"Ajar\""},
      {[](AnimatorController& c) { c.AddTransition("Closed", "Opened", {IfTrue("Shut")}); }, "no parameter \"Shut\""},
      {[](AnimatorController& c) { c.AddTransition("Closed", "Opened", {OnTrigger("Open")}); },
       "\"Open\" is a boolean"},
      {[](AnimatorController& c) { c.defaultState = "Gone"; }, "default state \"Gone\""},
  };
  for (auto& k : cases) {
    auto bad = PanelController();
    k.damage(*bad);
    anim.SetController(bad);
    EXPECT_TRUE(log.Contains(LogLevel::Error, k.message)) << k.message;
    EXPECT_EQ(anim.controller(), nullptr);
    RunFrames(1);  // and a controller-less animator idles quietly
  }
}

}  // namespace

// A panel whose object has never been on yet (inside a closed parent) is told to open: the
// value is kept and acted on once the object comes on.
TEST_F(AnimatorTest, ABooleanSetBeforeTheObjectFirstComesOnIsKept) {
  GameObject& parent = engine().CreateGameObject("Closed");
  parent.SetActive(false);
  GameObject& panel = engine().CreateGameObject("Panel", &parent.transform());
  auto& anim = panel.AddComponent<Animator>(PanelController());
  anim.SetBool("Open", true);
  EXPECT_TRUE(anim.GetBool("Open"));
  RunFrames(2);
  parent.SetActive(true);
  RunFrames(30);
  EXPECT_EQ(anim.currentStateName(), "Opened");
  EXPECT_NEAR(panel.transform().localScale().x, 1, 1e-6f);
}

// A screen opened while its scene is still being built: the boolean set before the object
// awakes holds once it does.
TEST_F(AnimatorTest, ABooleanSetBeforeTheObjectAwakesHolds) {
  engine::Template panel{
      "Panel", [](GameObject& root) { root.AddComponent<Animator>(PanelController()).SetBool("Open", true); }};
  GameObject* made = engine().Instantiate(panel);
  ASSERT_NE(made, nullptr);
  RunFrames(30);
  EXPECT_EQ(made->GetComponent<Animator>()->currentStateName(), "Opened");
}
