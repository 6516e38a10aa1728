/*
 * Builds the loading, launcher and fade screens in code and wires them into the scene loader.
 * AddSceneLoading adds the components to the root, then passes the loader to the panel builders,
 * which store their panels, images and tips in its fields. Small helpers do the layout, so the
 * builders mostly state positions and colours. SceneLoader later shows, hides and fills the
 * screens through those stored references.
 */
#include "flow/LoadingScreen.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/random/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Starfield.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIResources.h"
#include "flow/SceneInfo.h"
#include "flow/SceneLoader.h"
#include "ui/toolkit/UI_ScreenFader.h"
#include "ui/toolkit/UI_Tips.h"

namespace Korvel {

namespace {

using engine::Vec2;
using engine::Vec4;
namespace ui = engine::ui;

// Colours are red, green, blue and alpha from 0 to 1. An alpha of 0.92 in kPanel lets a little sky
// show through the tip card.
const Vec4 kSpaceDeep{0.02f, 0.03f, 0.07f, 1};
const Vec4 kSpaceHigh{0.06f, 0.08f, 0.17f, 1};
const Vec4 kPanel{0.08f, 0.11f, 0.20f, 0.92f};
const Vec4 kAccent{0.25f, 0.82f, 1.0f, 1};
const Vec4 kText{0.92f, 0.95f, 1.0f, 1};
const Vec4 kTextDim{0.62f, 0.70f, 0.84f, 1};

// Authored with the loading screen.
const std::vector<std::string> kTips = {
    "Hold your finger on the screen to aim: the turret follows it and fires.",
    "The longer the cannon fires, the stronger each shot becomes.",
    "Every wave but the last ends in a checkpoint: lose, and you can continue from there.",
    "Your ship repairs itself after a quiet spell. Keep the obstacles away from it.",
    "Crystals break into shards. Asteroids take a few more hits.",
    "Three stars on a mission pay a bonus of credits.",
};

// Three night skies, one for each turn of the loading screen: a deep gradient and a nebula glow
// in its own hue. They are smooth, so they may be enlarged to cover a wide window; the stars are
// a Starfield above them, which stays sharp.
const std::vector<const ui::Sprite*>& BackgroundPictures() {
  // Built on the first call and kept, so later calls return the same three sprites.
  static const std::vector<const ui::Sprite*> pictures = [] {
    const Vec4 nebulae[] = {{0.25f, 0.55f, 1.0f, 0.45f}, {0.75f, 0.30f, 1.0f, 0.40f}, {0.15f, 0.90f, 0.75f, 0.35f}};
    std::vector<const ui::Sprite*> out;
    for (int i = 0; i < 3; ++i) {
      const Vec4 nebula = nebulae[i];
      // The painter captures i and nebula by value, so it does not depend on the loop's variables
      // whenever it runs.
      out.push_back(ui::UIResources::Get().Register(
          "LoadingBackground" + std::to_string(i), 180, 390, [i, nebula](ui::SpritePainter& p) {
            p.VerticalGradient(kSpaceDeep, kSpaceHigh);
            // A fixed seed per picture puts its glows in the same places on every run. The draws
            // share one sequence, so adding or moving one shifts those after it.
            engine::Random place(0x5EED0000u + uint64_t(i));
            p.RadialGlow({place.Range(40.0f, 140.0f), place.Range(120.0f, 300.0f)}, 150, 1.6f, nebula);
            // The second glow is smaller and half as strong: in the first sky, alpha 0.45 becomes
            // 0.225.
            p.RadialGlow({place.Range(20.0f, 160.0f), place.Range(40.0f, 200.0f)}, 90, 2.0f,
                         {nebula.x, nebula.y, nebula.z, nebula.w * 0.5f});
          }));
    }
    return out;
  }();
  return pictures;
}

// The RectTransform is added here because Stretched, Band and the tip label fetch it and use it
// without a check.
engine::GameObject& Widget(engine::GameObject& parent, const char* name) {
  engine::GameObject& go = engine::Engine::Current().CreateGameObject(name, &parent.transform());
  go.AddComponent<ui::RectTransform>();
  return go;
}

engine::GameObject& Stretched(engine::GameObject& parent, const char* name) {
  engine::GameObject& go = Widget(parent, name);
  go.GetComponent<ui::RectTransform>()->Stretch();
  return go;
}

// A band anchored across the parent's width at height fraction y (0 bottom, 1 top).
ui::RectTransform& Band(engine::GameObject& parent, const char* name, float y, float height, float margin) {
  auto& r = *Widget(parent, name).GetComponent<ui::RectTransform>();
  r.SetAnchors({0, y}, {1, y});
  r.SetPivot({0.5f, 0.5f});
  r.SetAnchoredPosition({0, 0});
  // The anchors span the parent's width, so the size delta is added to that width: a margin of 140
  // in a parent 1080 wide gives 1080 - 280 = 800. Both anchors share the same y, so height is the
  // band's real height, centred on that line by the pivot.
  r.SetSizeDelta({-2 * margin, height});
  return r;
}

ui::Text& Label(engine::GameObject& go, const std::string& text, float size, ui::FontStyle font, const Vec4& color) {
  auto& label = go.AddComponent<ui::Text>();
  label.SetText(text);
  label.SetFont(font);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(ui::TextAnchor::MiddleCenter);
  // Text takes no touches, so they reach the image beneath it.
  label.SetRaycastTarget(false);
  return label;
}

engine::GameObject& Canvas(engine::GameObject& root, const char* name, int order) {
  engine::GameObject& go = Widget(root, name);
  auto& canvas = go.AddComponent<ui::Canvas>();
  canvas.referenceResolution = {1080, 1920};
  canvas.matchWidthOrHeight = 0.5f;  // a phone held upright and a desktop window both fit
  canvas.sortOrder = order;
  return go;
}

void BuildProgressBar(engine::GameObject& panel, SceneLoader& loader) {
  ui::RectTransform& bar = Band(panel, "ProgressBar", 0.16f, 28, 140);
  auto& track = bar.gameObject().AddComponent<ui::Image>();
  track.SetSprite("Panel");
  track.SetType(ui::Image::Type::Sliced);
  track.SetColor({1, 1, 1, 0.10f});
  engine::GameObject& fill = Stretched(bar.gameObject(), "Fill");
  auto& image = fill.AddComponent<ui::Image>();
  image.SetSprite("White");
  image.SetType(ui::Image::Type::Filled);
  image.SetFillMethod(ui::Image::FillMethod::Horizontal);
  image.SetFillOrigin(0);
  image.SetFillAmount(0);
  image.SetColor(kAccent);
  // SceneLoader::SetProgress changes only this image's fill amount; the track behind it stays at
  // full width.
  loader.progressImage = &image;
}

void BuildLoadingPanel(engine::GameObject& canvas, SceneLoader& loader) {
  engine::GameObject& panel = Stretched(canvas, "LoadingPanel");
  auto& background = panel.AddComponent<ui::Image>();  // takes the touches while loading
  background.SetColor(Vec4(1));
  background.SetCover(true);  // fills any window shape without stretching the sky
  loader.backgroundImage = &background;
  // No picture is set on the image here; SceneLoader::SceneStart picks one from this list.
  loader.backgroundSprites = BackgroundPictures();
  Stretched(panel, "Stars").AddComponent<ui::Starfield>();

  Label(Band(panel, "Title", 0.62f, 160, 60).gameObject(), "LOADING", 96, ui::FontStyle::Bold, kText);

  ui::RectTransform& card = Band(panel, "TipCard", 0.30f, 260, 90);
  auto& cardImage = card.gameObject().AddComponent<ui::Image>();
  cardImage.SetSprite("Panel");
  cardImage.SetType(ui::Image::Type::Sliced);
  cardImage.SetColor(kPanel);
  engine::GameObject& tipLabel = Stretched(card.gameObject(), "Tip");
  // On a stretched widget a negative size delta shrinks it: the card is 260 high, which leaves 200
  // for the text.
  tipLabel.GetComponent<ui::RectTransform>()->SetSizeDelta({-80, -60});
  ui::Text& tipText = Label(tipLabel, "", 44, ui::FontStyle::Regular, kTextDim);
  // Tips differ in length, so the size may drop from 44 to as little as 24 to fit the card.
  tipText.SetBestFit(true, 24, 44);
  auto& tips = tipLabel.AddComponent<UI_Tips>();
  tips.tips = kTips;
  tips.tipText = &tipText;
  loader.uiTips = &tips;

  BuildProgressBar(panel, loader);
  loader.loadingPanel = &panel;
}

void BuildLauncherPanel(engine::GameObject& canvas, SceneLoader& loader) {
  engine::GameObject& panel = Stretched(canvas, "LauncherPanel");
  panel.AddComponent<ui::Image>().SetColor(kSpaceDeep);  // opaque: the scene behind is being left
  auto& glow = Stretched(panel, "Glow").AddComponent<ui::Image>();
  glow.SetSprite("Gradient");
  glow.SetColor({kAccent.x, kAccent.y, kAccent.z, 0.12f});
  glow.SetRaycastTarget(false);
  Label(Band(panel, "Title", 0.55f, 220, 60).gameObject(), "KORVEL", 150, ui::FontStyle::Bold, kText);
  Label(Band(panel, "Subtitle", 0.47f, 80, 60).gameObject(), "GETTING THE SHIP READY", 40, ui::FontStyle::Regular,
        kAccent);
  loader.launcherPanel = &panel;
}

void BuildFader(engine::GameObject& root) {
  engine::GameObject& canvas = Canvas(root, "FaderCanvas", kFaderCanvasOrder);
  auto& fader = canvas.AddComponent<UI_ScreenFader>();
  engine::GameObject& screen = Stretched(canvas, "Screen");
  auto& image = screen.AddComponent<ui::Image>();  // takes the touches while the screen is dark
  // Starts fully transparent, so nothing is darkened before the first fade.
  image.SetColor({0, 0, 0, 0});
  fader.screenImage = &image;
}

}  // namespace

// The loader is added first because the builders write into its fields. Both panels share one
// canvas and are left active here; SceneLoader::Awake hides them. The fader needs a canvas of its
// own because the sort order is set per canvas.
SceneLoader& AddSceneLoading(engine::GameObject& root) {
  auto& loader = root.AddComponent<SceneLoader>();
  root.AddComponent<SceneInfo>();
  engine::GameObject& canvas = Canvas(root, "LoaderCanvas", kLoaderCanvasOrder);
  loader.canvas = &canvas;
  BuildLoadingPanel(canvas, loader);
  BuildLauncherPanel(canvas, loader);
  BuildFader(root);
  return loader;
}

}  // namespace Korvel
