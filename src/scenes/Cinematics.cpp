/*
 * Builds the cut scenes in code and wires the controller that plays them. Each scene is a template
 * that, when instantiated, creates a small set under its root, adds a timeline that moves the
 * parts by name, and attaches a Cinematic holding the timeline and captions. BuildCinematics hands
 * these templates to the controller and creates the shared canvas with caption, touch area and
 * skip button. The visuals flag leaves out meshes and materials but keeps objects, motion and
 * timing.
 */
#include "scenes/Cinematics.h"

#include <memory>
#include <string>

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGen.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/UIResources.h"
#include "scenes/SceneLook.h"
#include "ui/style/Style.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

namespace ui = engine::ui;
using engine::AnimationClip;
using engine::AnimProperty;
using engine::GameObject;
using engine::KeyedCurve;
using engine::Vec3;
using namespace style;

namespace {

struct Scenery {
  float length;  // seconds: the timeline's duration
  Vec4 planetColor;
  std::vector<CinematicStep> steps;
};

CinematicStep Caption(float delay, float duration, std::string text) {
  CinematicStep step;
  step.delay = delay;
  step.duration = duration;
  step.text = std::move(text);
  return step;
}

// The name given here is also the path by which the timeline's curves find the part, so renaming a
// part means changing its curves too.
GameObject& Part(GameObject& root, const char* name, Vec3 at) {
  GameObject& go = root.scene().CreateGameObject(name, &root.transform());
  go.transform().SetLocalPosition(at);
  return go;
}

// The set: the camera looks down +z at the planet; the ship flies away from the camera towards
// it, rocks drift across, the camera follows and turns slowly.
void BuildSet(GameObject& root, const Scenery& look, bool visuals) {
  GameObject& camera = Part(root, "Camera", {0, 4, -14});
  camera.transform().SetLocalEulerAngles({10, 0, 0});
  auto& lens = camera.AddComponent<engine::Camera>();
  lens.fieldOfView = 55;
  lens.nearClipPlane = 0.3f;
  lens.farClipPlane = 900;
  lens.backgroundColor = Vec4(0.01f, 0.015f, 0.04f, 1);
  lens.depth = 5;
  GameObject& sun = Part(root, "Sun", {});
  sun.transform().SetLocalEulerAngles({35, -40, 0});
  sun.AddComponent<engine::Light>().intensity = 1.2f;

  GameObject& ship = Part(root, "Ship", {0, 0, -6});
  GameObject& planet = Part(root, "Planet", {60, -30, 320});
  planet.transform().SetLocalScale(Vec3(140));
  std::vector<GameObject*> rocks;
  const Vec3 rockAt[] = {{-9, 2, 20}, {11, -3, 34}, {-16, 5, 52}, {7, 6, 70}, {18, -6, 16}};
  // The number comes from the count before the rock is added, giving Rock 0 to Rock 4. The names
  // must differ, since each rock has its own curves.
  for (const Vec3& at : rockAt) rocks.push_back(&Part(root, ("Rock " + std::to_string(rocks.size())).c_str(), at));
  // Without visuals the parts stay as bare transforms, so the timeline still finds every path it
  // animates.
  if (visuals) {
    SceneLook::Show(ship, engine::meshgen::Ship(), SceneLook::Hull());
    auto planetLook = std::make_shared<engine::Material>("Lit");
    planetLook->SetColor(look.planetColor);
    planetLook->SetColor("_EmissionColor", look.planetColor * 0.08f);
    SceneLook::Show(planet, engine::meshgen::Planet(), planetLook);
    auto rock = std::make_shared<engine::Material>("Lit");
    rock->SetTexture(engine::meshgen::RockTexture());
    // The seed varies both shape and size. Seeds 40 to 44 leave remainders 1, 2, 0, 1, 2 when
    // divided by 3, so the scales are 2.2, 3.2, 1.2, 2.2 and 3.2.
    uint32_t seed = 40;
    for (GameObject* r : rocks) {
      r->transform().SetLocalScale(Vec3(1.2f + float(seed % 3)));
      SceneLook::Show(*r, engine::meshgen::Asteroid(engine::AsteroidSize::Medium, seed++), rock);
    }
  }

  auto& timeline = root.AddComponent<engine::TimelinePlayer>();
  const float t = look.length;
  // All key times are fractions of the length, so a longer scene plays the same motion more
  // slowly. The ship covers 46 units and the camera 36, so the distance between them along z grows
  // from 8 to 18.
  AnimationClip flight("Flight", t);
  flight.Add("Ship", AnimProperty::LocalPositionZ, KeyedCurve::Linear(0, -6, t, 40))
      .Add("Ship", AnimProperty::LocalPositionY, KeyedCurve({{0, 0, 0, 0}, {t * 0.5f, 1.5f, 0, 0}, {t, 0, 0, 0}}))
      .Add("Ship", AnimProperty::LocalEulerZ, KeyedCurve({{0, 0, 0, 0}, {t * 0.4f, -12, 0, 0}, {t, 6, 0, 0}}))
      .Add("Camera", AnimProperty::LocalPositionZ, KeyedCurve::Linear(0, -14, t, 22))
      .Add("Camera", AnimProperty::LocalPositionX, KeyedCurve({{0, 0, 0, 0}, {t * 0.6f, -5, 0, 0}, {t, 2, 0, 0}}))
      .Add("Camera", AnimProperty::LocalEulerY, KeyedCurve::Linear(0, 0, t, 12))
      .Add("Planet", AnimProperty::LocalEulerY, KeyedCurve::Linear(0, 0, t, 25));
  for (size_t i = 0; i < rocks.size(); ++i) {  // drifting across, alternately left and right
    // The drift is added to the x where the rock was placed: Rock 0 goes from -9 to -3 and Rock 1
    // from 11 to 5. The turn grows with the index, from 90 degrees for the first to 170 for the
    // last.
    const std::string path = rocks[i]->name();
    const float x = rocks[i]->transform().localPosition().x;
    const float drift = i % 2 ? -6.0f : 6.0f;
    flight.Add(path, AnimProperty::LocalPositionX, KeyedCurve::Linear(0, x, t, x + drift))
        .Add(path, AnimProperty::LocalEulerX, KeyedCurve::Linear(0, 0, t, 90.0f + 20.0f * float(i)));
  }
  // The clip is moved into the timeline, so every curve has to be added before this line.
  timeline.AddTrack(0, std::move(flight));
  timeline.SetDuration(t);
  timeline.wrapMode = engine::TimelinePlayer::WrapMode::Hold;

  auto& cinematic = root.AddComponent<Cinematic>();
  // Player and Cinematic sit on the same root, so the pointer stays within one instance of the
  // scene.
  cinematic.cinematicPlayer = &timeline;
  cinematic.cinematicSteps = look.steps;
}

// The look is captured by value because the template is used after the caller's local Scenery is
// gone. The name is captured as a bare pointer, so it must outlive the template, as a string
// literal does.
engine::Template CutScene(const char* name, Scenery look, bool visuals) {
  return {name, [name, look, visuals](GameObject& root) {
            root.SetName(name);
            BuildSet(root, look, visuals);
          }};
}

}  // namespace

std::vector<CinematicController::CinematicData> CinematicDatas(bool visuals) {
  // The captions' delays and durations add up to 9 of the 11 seconds here, and to 12 of 14 in the
  // second scene. Changing the captions may call for a new length.
  const Scenery beyondTheBelt{11,
                              {0.85f, 0.55f, 0.35f, 1},
                              {Caption(1, 2, "The belt is behind us, gunner."),
                               Caption(1, 2, "Out here the corporations pay for every rock we bring home."),
                               Caption(1, 2, "Expeditions are open: take their contracts.")}};
  const Scenery sectorClear{
      14,
      {0.35f, 0.6f, 0.95f, 1},
      {Caption(1, 2, "The last wave is broken."), Caption(1, 2, "The sector is clear again."),
       Caption(1, 2, "Well fought, gunner."), Caption(1, 2, "The expeditions still need your turret.")}};
  return {{0, CutScene("Cinematic 0", beyondTheBelt, visuals)}, {1, CutScene("Cinematic 1", sectorClear, visuals)}};
}

void BuildCinematics(engine::Scene& scene, CinematicController& controller, bool visuals) {
  controller.cinematicDatas = CinematicDatas(visuals);
  controller.cinematicContainer = &scene.CreateGameObject("Cinematics");

  GameObject& canvas = MakeCanvas(scene, "CinematicUI", kCinematicCanvasOrder);
  canvas.SetActive(false);  // until a cut scene plays (in an expedition the controller never wakes)
  controller.cinematicUI = &canvas;
  GameObject& touchArea = Stretched(canvas, "ScreenTouch");
  touchArea.AddComponent<ui::Image>().SetColor(kClear);
  controller.screenTouch = &touchArea.AddComponent<UI_Touch>();

  GameObject& caption = Spanning(canvas, "Caption", {0.05f, 0.08f}, {0.95f, 0.2f});
  controller.titleText = &Label(caption, "", kBodySize, ui::FontStyle::Bold, kText, ui::TextAnchor::MiddleCenter);

  // One picture (the frame and the fast-forward mark), so that its fade is the button's.
  static const bool painted = [] {
    // The initialiser of a static runs once per process, so building another scene reuses the
    // registered picture instead of painting it again.
    ui::UIResources::Get().Register("CinematicSkip", 240, 120, [](ui::SpritePainter& p) {
      p.FillRoundedRect({4, 4, 232, 112}, 40, {0.12f, 0.16f, 0.28f, 0.9f});
      p.StrokeRoundedRect({4, 4, 232, 112}, 40, 4, {1, 1, 1, 0.9f});
      // The two triangles meet at x = 122, each 44 wide, and together form the fast-forward mark.
      p.FillPolygon({{78, 32}, {78, 88}, {122, 60}}, {1, 1, 1, 1});
      p.FillPolygon({{122, 32}, {122, 88}, {166, 60}}, {1, 1, 1, 1});
    });
    return true;
  }();
  (void)painted;
  GameObject& skip = Anchored(canvas, "Skip", {1, 1}, {-kMargin, -kMargin - 60}, {300, kTouchSize});
  ui::Image& skipImage = skip.AddComponent<ui::Image>();
  skipImage.SetSprite("CinematicSkip");
  // The picture is twice as wide as it is high, and the button's box need not be, so the aspect is
  // kept to avoid stretching the mark.
  skipImage.SetPreserveAspect(true);
  controller.skipImage = &skipImage;
  controller.skipButton = &skip.AddComponent<UI_Touch>();
}

}  // namespace Korvel
