// The menu set's scenery: drifting pieces started from the start depth, the engine glow's
// pulse, the endless layers and the hologram's flicker.
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "menuscene/EnvironmentController.h"
#include "menuscene/GlitchControl.h"
#include "menuscene/LayerScroller.h"
#include "obstacles/MovingObject.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

namespace {

// Makes an object with a material of its own, so a test can change the colours without touching
// another object. The glow of 0.8 is the resting value the glitch tests expect to find again.
engine::MeshRenderer& Glowing(engine::Engine& e, const char* name, const Vec4& emission) {
  auto material = std::make_shared<engine::Material>("Lit");
  material->SetColor("_EmissionColor", emission);
  material->SetFloat("_GlowIntensity", 0.8f);
  auto& renderer = e.CreateGameObject(name).AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(material);
  return renderer;
}

TEST_F(EngineTest, EnvironmentStartsTheDriftFromTheStartDepth) {
  GameObject& start = engine().CreateGameObject("Start");
  start.transform().SetPosition({0, 0, -40});
  GameObject& rock = engine().CreateGameObject("Rock");
  rock.transform().SetPosition({3, 2, 10});
  engine().CreateGameObject("Mesh", &rock.transform());
  auto& moving = rock.AddComponent<Korvel::MovingObject>();
  moving.speed = 1;
  auto& environment = engine().CreateGameObject("Environment").AddComponent<Korvel::Menu::EnvironmentController>();
  environment.movingObjects.emplace_back(&moving);
  environment.movingObjectsStartPos = &start.transform();
  RunFrames(1);
  // Only the recorded start takes the new depth; the rock itself stays near z 10. From (3, 2, -40)
  // to (3, 2, 10) the offset is (0, 0, 50), which gives the direction (0, 0, 1) below.
  EXPECT_EQ(moving.startPos, Vec3(3, 2, -40)) << "its own x and y, the start's depth";
  EXPECT_EQ(moving.dir, Vec3(0, 0, 1));
  RunSeconds(1);
  EXPECT_GT(rock.transform().position().z, 10.5f) << "it drifts along the direction";
}

TEST_F(EngineTest, EngineGlowPulsesFromDarkAndEasesBackEveryTwoAndAHalfSeconds) {
  const Vec4 full(0.2f, 0.6f, 1.0f, 1);
  auto& engineMesh = Glowing(engine(), "Engine", full);
  // Taken before the first frame, so that it still refers to the original material when the
  // renderer is later asked for its current one.
  const engine::MaterialPtr shared = engineMesh.sharedMaterial();
  auto& environment = engine().CreateGameObject("Environment").AddComponent<Korvel::Menu::EnvironmentController>();
  environment.turretEngineMesh = &engineMesh;
  // Reads the blue channel, whose full value is 1, so the result is directly the fraction of full
  // glow.
  auto glow = [&] { return engineMesh.sharedMaterial()->GetColor("_EmissionColor").z; };

  RunSeconds(0.4);
  EXPECT_EQ(glow(), 0) << "it starts dark and holds for 0.5 s";
  EXPECT_EQ(shared->GetColor("_EmissionColor"), full) << "the shared material keeps its colour";
  // Now at 2.0 s. Half a second of easing up gives 1 - e^-0.5, about 0.39.
  RunSeconds(1.6);  // 0.5 held, 1 easing down (from dark: stays dark), 0.5 into the ease up
  const float halfUp = glow();
  EXPECT_NEAR(halfUp, 1.0f - std::exp(-0.5f), 0.03f) << "an exponential ease at 1 × frame time";
  // Now at 2.6 s. The ease up lasts 1 s and so ends at 1 - e^-1, about 0.63, never reaching the
  // full colour.
  RunSeconds(0.6);  // the ease up is over a frame or two after 2.5 s: held from there
  const float top = glow();
  EXPECT_NEAR(top, 1.0f - std::exp(-1.0f), 0.03f);
  RunSeconds(0.3);
  EXPECT_EQ(glow(), top) << "held for 0.5 s at the top";
  // Now at 3.25 s, about 0.25 s into the ease down: at five times the rate some e^-1.25, or 0.29,
  // of the top is left, well under half.
  RunSeconds(0.35);
  EXPECT_LT(glow(), top * 0.5f) << "then it eases down, five times as fast";
  RunSeconds(0.7);  // near the end of the ease down; the ease up follows without a hold
  EXPECT_LT(glow(), 0.02f);
}

TEST_F(EngineTest, LayersTravelToTheEndPlaneAndStartAgain) {
  GameObject& start = engine().CreateGameObject("Start");
  start.transform().SetPosition({0, 0, 30});
  GameObject& end = engine().CreateGameObject("End");
  end.transform().SetPosition({0, 0, -30});
  struct Case {
    const char* what;
    float z;
    float expectedAfterFirstFrame;
  };
  // A layer that restarts also moves in the same frame, so the first two end at 30 - 0.1 = 29.9
  // and the third at -0.1.
  const Case cases[] = {{"a layer behind the end plane jumps to the start", -35, 30},
                        {"one on the end plane too", -30, 30},
                        {"one between moves on towards the end", 0, 0}};
  auto& scroller = engine().CreateGameObject("Layers").AddComponent<Korvel::LayerScroller>();
  scroller.speed = 6;
  scroller.startPoint = &start.transform();
  scroller.endPoint = &end.transform();
  std::vector<GameObject*> layers;
  for (const Case& c : cases) {
    GameObject& layer = engine().CreateGameObject("Layer");
    layer.transform().SetPosition({4, -2, c.z});
    // Added in the order of the cases, so one index serves the case, the layer and its expected
    // depth.
    scroller.layers.emplace_back(&layer.transform());
    layers.push_back(&layer);
  }
  RunFrames(1);
  const float step = 6.0f / 60;
  for (size_t i = 0; i < layers.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_NEAR(layers[i]->transform().position().z, cases[i].expectedAfterFirstFrame - step, 1e-4f);
    // A restart changes only the depth; x and y stay the layer's own and are not taken from the
    // start point.
    EXPECT_EQ(layers[i]->transform().position().x, 4);
    EXPECT_EQ(layers[i]->transform().position().y, -2);
  }
  // At 0.1 units a frame, the remaining 29.9 units take about 299 of these 300 frames, so the
  // layer has only just restarted.
  RunSeconds(5);  // 30 units: the middle layer reaches the end and restarts
  EXPECT_GT(layers[2]->transform().position().z, 25);
}

// Steps frames for `seconds` and notes each glitch: when it began and when it ended.
struct Glitches {
  std::vector<double> starts, ends;
  // The lows start high and the highs start low so that the first glitch sample replaces them.
  // Without a glitch they keep these values and would pass the range checks, so check the number
  // of starts first.
  float lowestGlitch = 1, highestGlitch = 0, lowestGlow = 1e9f, highestGlow = 0;
};

class GlitchTest : public EngineTest {
 protected:
  GlitchTest() {
    renderer = &Glowing(engine(), "Hologram", Vec4(0.1f, 0.5f, 0.6f, 1));
    glitch = &renderer->gameObject().AddComponent<Korvel::GlitchControl>();
  }
  // Reads the component's own hologramMaterial, the one whose values change during a glitch.
  float Float(const char* name) const { return glitch->hologramMaterial->GetFloat(name); }
  // Finds glitches by comparing each frame with the one before, so times are exact only to a frame
  // of 1/60 s. A glitch already running at the first frame counts as starting there, and one still
  // running at the last has a start but no end, which can leave ends one shorter than starts.
  Glitches Watch(double seconds) {
    Glitches g;
    bool on = false;
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
      RunFrames(1);
      const float level = Float("_GlitchIntensity");
      const double now = engine().time().time;
      if (level > 0 && !on) g.starts.push_back(now);
      if (level == 0 && on) g.ends.push_back(now);
      if (level > 0) {
        g.lowestGlitch = std::min(g.lowestGlitch, level);
        g.highestGlitch = std::max(g.highestGlitch, level);
        g.lowestGlow = std::min(g.lowestGlow, Float("_GlowIntensity"));
        g.highestGlow = std::max(g.highestGlow, Float("_GlowIntensity"));
      } else {
        EXPECT_EQ(Float("_GlowIntensity"), 0.8f) << "the glow is back after every glitch";
      }
      on = level > 0;
    }
    return g;
  }
  engine::MeshRenderer* renderer = nullptr;
  Korvel::GlitchControl* glitch = nullptr;
};

TEST_F(GlitchTest, NeverFlickersWithChanceZero) {
  glitch->glitchChance = 0;
  // With checks 0.1 s apart, ten seconds hold about a hundred chances to flicker.
  EXPECT_TRUE(Watch(10).starts.empty());
}

TEST_F(GlitchTest, WithChanceOneGlitchesAtEveryCheckATenthOfASecondApart) {
  glitch->glitchChance = 1;
  const Glitches g = Watch(3);
  // One cycle lasts 0.15 to 0.2 s, so 3 s hold 15 to 20 of them; the bounds allow one more either
  // way.
  ASSERT_GE(g.starts.size(), 14u) << "a glitch of 0.05 to 0.1 s and a wait of 0.1 s: 15 to 20 in 3 s";
  EXPECT_LE(g.starts.size(), 21u);
  // A pause needs the next glitch's start and a length needs this one's end, so an unfinished last
  // glitch is left out.
  for (size_t i = 0; i + 1 < g.starts.size() && i < g.ends.size(); ++i) {
    const double length = g.ends[i] - g.starts[i], pause = g.starts[i + 1] - g.ends[i];
    EXPECT_GE(length, 0.05 - 1e-6);
    // The end is noticed only on the next frame, which can add up to 1/60 s to the longest glitch.
    EXPECT_LE(length, 0.1 + 1.0 / 60 + 1e-6);
    EXPECT_NEAR(pause, 0.1, 1.0 / 60 + 1e-6);
  }
  EXPECT_GE(g.lowestGlitch, 0.07f);
  EXPECT_LE(g.highestGlitch, 0.1f);
  // During a glitch the glow is a fraction of its resting 0.8, from 0.14 to 0.44 of it: 0.112 to
  // 0.352.
  EXPECT_GE(g.lowestGlow, 0.8f * 0.14f - 1e-5f);
  EXPECT_LE(g.highestGlow, 0.8f * 0.44f + 1e-5f);
  EXPECT_NE(renderer->sharedMaterial(), nullptr);
}

TEST_F(GlitchTest, SwitchedOffMidGlitchItIsNotLeftDimmedAndFlickersAgainWhenBack) {
  glitch->glitchChance = 1;
  RunFrames(2);
  // Makes sure the object really is switched off in the middle of a glitch; otherwise the checks
  // below would prove nothing.
  ASSERT_GT(Float("_GlitchIntensity"), 0);
  renderer->gameObject().SetActive(false);
  // No frame runs after the switch-off, so the material has to be restored by the deactivation
  // itself.
  EXPECT_EQ(Float("_GlitchIntensity"), 0);
  EXPECT_EQ(Float("_GlowIntensity"), 0.8f);
  renderer->gameObject().SetActive(true);
  // The interrupted glitch must not block the checks for good: flickering has to resume within a
  // second.
  EXPECT_FALSE(Watch(1).starts.empty());
}

}  // namespace
