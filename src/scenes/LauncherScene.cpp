/*
 * Builds the scene the game opens with and registers it beside the menu and mission scenes.
 * RegisterGameScenes stores a builder that keeps the content and settings until the engine loads
 * the launcher scene; BuildLauncherScene then lays out the camera, the canvas and the splash, plus
 * the access gate when asked for. The Launcher component receives these objects and the templates
 * for the persistent ones. Its first-launch event picks the opening mission through static fields,
 * so the choice is not tied to this scene's objects.
 */
#include "scenes/LauncherScene.h"

#include "core/SceneReferences.h"
#include "core/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "flow/AlphaLauncher.h"
#include "flow/GameModeController.h"
#include "flow/Launcher.h"
#include "mission/LevelManager.h"
#include "mission/LevelProgress.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"
#include "scenes/PersistentRoot.h"
#include "scenes/ScreenFit.h"
#include "ui/style/Style.h"
#include "ui/toolkit/AudioTouch.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using namespace style;

// In canvas units; serves both as the page's rectangle and as the extent ScreenFit works with, so
// the two cannot drift apart.
constexpr Vec2 kPage{1000, 1920};

// The first start plays the catalog's first mission, from its beginning.
void SelectFirstMission() {
  const LevelManager* levels = LevelManager::Instance();
  // Leaving here keeps the level, the mode and the progress as they were; front() on an empty list
  // would be undefined.
  if (!levels || levels->levelDatas.empty()) return;  // the content check requires a mission
  LevelManager::currentLevel = levels->levelDatas.front();
  GameModeController::currentGameMode = GameMode::Mission;
  // Progress is optional: without it the level and mode chosen above still stand.
  if (LevelProgress* progress = LevelProgress::instance()) progress->ResetProgress();
}

GameObject& BuildSplash(GameObject& page) {
  GameObject& splash = Stretched(page, "SplashScreen");
  Label(Anchored(splash, "Title", {0.5f, 0.5f}, {0, 160}, {1000, 240}), "KORVEL", kTitleSize + 60, ui::FontStyle::Bold,
        kAccent);
  Label(Anchored(splash, "Subtitle", {0.5f, 0.5f}, {0, 10}, {1000, 80}), "STARSHIP GUNNER", kBodySize,
        ui::FontStyle::Regular, kTextDim);
  return splash;
}

// Built only for a gated start. AlphaLauncher is added first, then handed the labels, button and
// toggle as each is made.
GameObject& BuildAccessGate(GameObject& page, const Content& content) {
  GameObject& gate = Stretched(page, "AccessGate");
  auto& alpha = gate.AddComponent<AlphaLauncher>();
  alpha.password = content.gateSettings;
  Label(Anchored(gate, "Title", {0.5f, 0.5f}, {0, 420}, {1000, 200}), "KORVEL", kTitleSize + 30, ui::FontStyle::Bold,
        kAccent);
  Label(Anchored(gate, "Heading", {0.5f, 0.5f}, {0, 270}, {1000, 80}), "EARLY ACCESS", kBodySize,
        ui::FontStyle::Regular, kTextDim);

  GameObject& field = Anchored(gate, "Code", {0.5f, 0.5f}, {0, 80}, {700, 140});
  Panel(field, kPanel, false);
  PanelFrame(field, kPanelEdge);
  alpha.codeText = &Label(Stretched(field, "Marks"), "", kHeadingSize, ui::FontStyle::Bold, kText);

  alpha.messageText = &Label(Anchored(gate, "Message", {0.5f, 0.5f}, {0, -60}, {1000, 80}), "", kCaptionSize,
                             ui::FontStyle::Regular, kTextDim);

  GameObject& button = Anchored(gate, "Launch", {0.5f, 0.5f}, {0, -260}, {760, 180});
  Panel(button, WithAlpha(kAccent, 0.6f));
  PanelFrame(button, WithAlpha(kText, 0.3f));
  Icon(Anchored(button, "Icon", {0, 0.5f}, {60, 0}, {80, 80}), icon::kLock, kText);
  Label(Stretched(button, "Caption"), "ENTER ACCESS CODE", kBodySize, ui::FontStyle::Bold, kText);
  alpha.launchButton = &Touchable(button, SoundType::Confirm);

  // Full screen is the platform's to decide here; the gate hides its toggle when it opens.
  GameObject& toggle = Anchored(gate, "FullScreenToggle", {0.5f, 0}, {0, 140}, {500, 100});
  Label(toggle, "FULL SCREEN", kCaptionSize, ui::FontStyle::Regular, kTextDim);
  alpha.fullScreenToggle = &toggle;
  return gate;
}

}  // namespace

void BuildLauncherScene(engine::Scene& scene, std::shared_ptr<const Content> content,
                        const LauncherSceneSettings& settings) {
  GameObject& cam = scene.CreateGameObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<engine::Camera>().backgroundColor = kSpaceDeep;

  GameObject& canvas = MakeCanvas(scene, "LauncherCanvas", 0);
  auto& sky = Stretched(canvas, "Background").AddComponent<ui::Image>();
  sky.SetColor(kSpaceDeep);
  auto& glow = Stretched(canvas, "Glow").AddComponent<ui::Image>();
  glow.SetSprite("Gradient");
  glow.SetColor(WithAlpha(kAccent, 0.12f));
  // The glow covers the whole canvas, so it must not catch touches itself.
  glow.SetRaycastTarget(false);
  // Laid out for a phone held upright; a landscape window shows it smaller.
  GameObject& page = Anchored(canvas, "Page", {0.5f, 0.5f}, {0, 0}, kPage);
  auto& fit = page.AddComponent<ScreenFit>();
  // For example, a canvas 1080 units tall has only 1080 / 1920 = 0.5625 of the height the page
  // asks for.
  fit.extent = kPage;
  fit.margin = 0;

  GameObject& go = scene.CreateGameObject("Launcher");
  auto& launcher = go.AddComponent<Launcher>();
  // The launcher gets a template here, whereas PrepareGame, which skips this scene, creates the
  // persistent root directly. The sounds pointer is null in a silent run.
  launcher.globalObjectsTemplate = PersistentRootTemplate(content, settings.sounds);
  launcher.levelProgress = LevelProgressTemplate();
  launcher.expeditionProgress = ExpeditionProgressTemplate();
  launcher.splashScreenContainer = &BuildSplash(page);
  // An ungated start leaves accessGate unset. The content is dereferenced here, so a gated start
  // needs it non-null.
  if (settings.gated) launcher.accessGate = &BuildAccessGate(page, *content);
  launcher.FirstLaunchEvent.Subscribe(&launcher, [] { SelectFirstMission(); });
}

void RegisterGameScenes(engine::Engine& engine, std::shared_ptr<const Content> content,
                        const LauncherSceneSettings& settings) {
  // Captured by value because the builder outlives this call and StartGame passes its settings as
  // a temporary. The copy holds only a pointer to the sound bank, which must therefore outlive the
  // engine.
  engine.RegisterScene(SceneReferences::LauncherScene,
                       [content, settings](engine::Scene& scene) { BuildLauncherScene(scene, content, settings); });
  RegisterMenuScene(engine, content, settings.visuals);
  // Only the visuals switch is passed on; gating and sounds are used by the launcher scene alone.
  RegisterGameScene(engine, content, GameSceneSettings{.visuals = settings.visuals});
}

}  // namespace Korvel
