#include "scenes/HudAssembly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIResources.h"
#include "flow/UI_Tutorial.h"
#include "mission/GameController.h"
#include "mission/PlayerController.h"
#include "mission/Ship.h"
#include "mission/TurretLaser.h"
#include "scenes/TutorialAssembly.h"
#include "services/AudioSettings.h"
#include "ui/ingame/HudAnimations.h"
#include "ui/ingame/UI_Checkpoint.h"
#include "ui/ingame/UI_GameOver.h"
#include "ui/ingame/UI_GameScore.h"
#include "ui/ingame/UI_Mission.h"
#include "ui/ingame/UI_Pause.h"
#include "ui/ingame/UI_Player.h"
#include "ui/ingame/UI_Victory.h"
#include "ui/style/Style.h"
#include "ui/toolkit/UI_ImageAnim.h"
#include "ui/toolkit/UI_LineLightAnim.h"
#include "ui/toolkit/UI_MaskAnim.h"
#include "ui/toolkit/UI_NumberAnim.h"
#include "ui/toolkit/UI_PointerStatus.h"
#include "ui/toolkit/UI_SafeArea.h"
#include "ui/toolkit/UI_Warning.h"

namespace Korvel {

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using namespace style;

constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kCenter{0.5f, 0.5f};
constexpr Vec2 kBottomLeft{0, 0}, kBottomRight{1, 0};
constexpr float kButtonSize = 230;  // the weapon buttons: well above a thumb's width on a phone

// The HUD's own pictures, registered once per process (painted when first drawn).
void RegisterHudSprites() {
  static const bool done = [] {
    ui::UIResources& res = ui::UIResources::Get();
    const Vec4 white(1);
    res.Register("HudRing", 128, 128, [white](ui::SpritePainter& p) { p.StrokeCircle({64, 64}, 62, 13, white); });
    // The lost part of a health bar: the bar's own colour, darkened.
    res.Register("HudLost", 64, 32, [](ui::SpritePainter& p) {
      p.FillRoundedRect({1, 1, 62, 30}, 12, {0.16f, 0.16f, 0.18f, 0.92f});
    });
    // Transparent in the middle, opaque towards the edges.
    res.Register("HudEdgeGlow", 64, 128, [](ui::SpritePainter& p) {
      constexpr int kSteps = 14;
      for (int k = 0; k < kSteps; ++k) {
        const float inset = float(k) * 2;
        const float fade = 1 - float(k) / kSteps;
        p.StrokeRoundedRect({inset, inset, 64 - 2 * inset, 128 - 2 * inset}, 10, 2.2f, {1, 1, 1, 0.35f * fade * fade});
      }
    });
    return true;
  }();
  (void)done;
}

// --- the score and checkpoint counter (top) ---

void BuildScoreLine(GameObject& safe, UI_Mission& mission) {
  GameObject& card = Anchored(safe, "Score", kTopLeft, {kMargin, -kMargin}, {280, 150});
  Panel(card, kPanel, false);
  PanelFrame(card);
  Label(Spanning(card, "Caption", {0, 0.55f}, {1, 1}, 0), "SCORE", kCaptionSize, ui::FontStyle::Regular, kTextDim);
  mission.scoreText =
      &Label(Spanning(card, "Value", {0, 0}, {1, 0.62f}, 0), "0", kHeadingSize, ui::FontStyle::Bold, kText);

  GameObject& gain = Anchored(safe, "Gain", kTopLeft, {kMargin, -kMargin - 160}, {280, 80});
  mission.scoreAnimText = &Label(gain, "", kBodySize, ui::FontStyle::Bold, kGold);
  mission.scoreAnim = &gain.AddComponent<engine::Animator>(hud_anim::ScoreGain());

  GameObject& counter = Anchored(safe, "Checkpoints", kTop, {0, -kMargin}, {260, 110});
  Panel(counter, kPanel, false);
  PanelFrame(counter);
  Icon(Anchored(counter, "Flag", {0, 0.5f}, {36, 0}, {56, 56}), icon::kFlag, kAccent);
  mission.checkpointText =
      &Label(Spanning(counter, "Value", {0.25f, 0}, {1, 1}, 0), "0 / 0", kBodySize, ui::FontStyle::Bold, kText);
}

// --- health (bottom centre) ---

// One bar beside the heart: its background shows the health's colour, the bar over it the part
// lost, growing from the bar's outer end.
void HealthBar(GameObject& group, UI_Player& player, const char* name, float side) {
  GameObject& back = Anchored(group, name, {side < 0 ? 0.0f : 1.0f, 0.5f}, {0, 0}, {150, 30});
  player.healthBGs.emplace_back(&Panel(back, kSuccess, false));
  auto& lost = back.scene().CreateGameObject("Lost", &back.transform());
  RectOf(lost).Stretch();
  ui::Image& bar = Gauge(lost, ui::Image::FillMethod::Horizontal, side < 0 ? 0 : 1, kSuccess);
  bar.SetSprite("HudLost");
  bar.SetFillAmount(0);
  player.healthBars.emplace_back(&bar);
}

void BuildHealth(GameObject& safe, UI_Player& player) {
  // Under the checkpoint counter: the ship and its bullets own the bottom of the screen.
  GameObject& group = Anchored(safe, "Health", kTop, {0, -kMargin - 130}, {400, 90});
  auto& alpha = group.AddComponent<ui::CanvasGroup>();
  alpha.SetAlpha(0);  // hidden while the ship is unharmed
  alpha.SetBlocksRaycasts(false);
  player.healthGroup = &alpha;
  HealthBar(group, player, "Left", -1);
  HealthBar(group, player, "Right", 1);
  GameObject& heart = Anchored(group, "Heart", kCenter, {0, 0}, {84, 84});
  Icon(heart, icon::kHeart, kDanger);
  player.healthAnim = &heart.AddComponent<engine::Animator>(hud_anim::HeartPulse());
  player.startHealthColor = kSuccess;
  player.endHealthColor = kDanger;
}

// --- weapon buttons (bottom corners) ---

struct WeaponButton {
  UI_PointerStatus* pointer = nullptr;
  engine::Animator* anim = nullptr;
  ui::Image* raycast = nullptr;
  ui::Image* select = nullptr;
  ui::Image* load = nullptr;
  ui::Image* icon = nullptr;
  GameObject* root = nullptr;
};

WeaponButton BuildWeaponButton(GameObject& parent, const char* name, Vec2 corner, float x, uint32_t glyph) {
  WeaponButton b;
  GameObject& root = Anchored(parent, name, corner, {x, kMargin}, {kButtonSize, kButtonSize});
  b.root = &root;
  // The touch area: a clear disc over the whole button.
  b.raycast = &root.AddComponent<ui::Image>();
  b.raycast->SetSprite("Circle");
  b.raycast->SetColor(kClear);
  b.pointer = &root.AddComponent<UI_PointerStatus>();
  b.anim = &root.AddComponent<engine::Animator>(hud_anim::ButtonOpen());

  GameObject& glow = Anchored(root, "Select", kCenter, {0, 0}, {kButtonSize * 1.8f, kButtonSize * 1.8f});
  b.select = &Picture(glow, "Glow", kAccent);
  Picture(Stretched(root, "Back"), "Circle", kPanelRaised);
  // The gauge's track, so that an empty or dimmed button still shows its round edge on the black
  // of space.
  GameObject& track = Spanning(root, "GaugeTrack", {0, 0}, {1, 1}, 6);
  RoundGauge(track, "HudRing", WithAlpha(kTextDim, 0.45f)).SetFillAmount(1);
  GameObject& ring = Spanning(root, "Gauge", {0, 0}, {1, 1}, 6);
  b.load = &RoundGauge(ring, "HudRing", kAccent);
  GameObject& iconObject = Spanning(root, "Icon", {0, 0}, {1, 1}, 62);
  b.icon = &Icon(iconObject, glyph, kText);
  Picture(Stretched(root, "Dim"), "Circle", {0, 0, 0, 0});
  return b;
}

void BuildWeapons(GameObject& safe, UI_Player& player) {
  GameObject& group = Stretched(safe, "Weapons");
  auto& alpha = group.AddComponent<ui::CanvasGroup>();
  alpha.SetAlpha(0);  // faded in when the player starts
  player.weaponGroup = &alpha;

  WeaponButton missile = BuildWeaponButton(group, "MissileButton", kBottomLeft, kMargin, icon::kRocket);
  player.missileButtonAnim = missile.anim;
  player.weaponPointer = missile.pointer;
  player.missileSelectImage = missile.select;
  player.missileRaycast = missile.raycast;
  player.missileLoadImage = missile.load;
  player.missileButtonImage = missile.icon;
  // The count, on a badge at the button's upper right.
  GameObject& badge = Anchored(*missile.root, "Ammo", {1, 1}, {10, 10}, {96, 76});
  Panel(badge, kPanel, false);
  PanelFrame(badge);
  player.missileText = &Label(Stretched(badge, "Count"), "0", kBodySize, ui::FontStyle::Bold, kText);
  missile.load->SetFillAmount(0);  // nothing loaded until the launchers say so

  WeaponButton laser = BuildWeaponButton(group, "LaserBeamButton", kBottomRight, -kMargin, icon::kBolt);
  player.laserButtonAnim = laser.anim;
  player.laserBeamPointer = laser.pointer;
  player.laserSelectImage = laser.select;
  player.laserBeamRaycast = laser.raycast;
  player.laserBeamLoadImage = laser.load;
  player.laserBeamButtonImage = laser.icon;

  player.selectedColor = kAccent;
  player.unselectedColor = kTextDim;
  player.powerNormalColor = kAccent;
  player.powerMaxColor = kGold;
  player.powerUsedColor = kCredit;
  player.ammoNullColor = WithAlpha(kTextDim, 0.6f);
  player.ammoNormalColor = kText;
  player.ammoFullColor = kGold;
}

// --- the countdown banner (centre) ---

void BuildCountdown(GameObject& safe, UI_Warning& warning) {
  GameObject& container = Anchored(safe, "CountdownBanner", kCenter, {0, 220}, {560, 300});
  GameObject& panel = Stretched(container, "Panel");
  Panel(panel, kPanel, false);
  PanelFrame(panel, WithAlpha(kAccent, 0.55f));
  Label(Spanning(panel, "Caption", {0, 0.66f}, {1, 1}, 10), "GET READY", kBodySize, ui::FontStyle::Bold, kAccent);
  GameObject& number = Spanning(panel, "Timer", {0, 0.05f}, {1, 0.72f}, 0);
  warning.timerText = &Label(number, "3", 150, ui::FontStyle::Bold, kText);
  warning.warningAnim = &number.AddComponent<engine::Animator>(hud_anim::BannerPlay());
  warning.panelAnim = &panel.AddComponent<engine::Animator>(hud_anim::BannerOpen());
  warning.warningContainer = &container;
  container.SetActive(false);
}

// --- the checkpoint panel (centre) ---

// A gauge: a dim track and its fill, as a slider that takes no touches.
ui::Slider& Bar(GameObject& parent, const char* name, float y, Vec4 color) {
  GameObject& track = Spanning(parent, name, {0, y}, {1, y}, 0);
  RectOf(track).SetSizeDelta({0, 22});
  Panel(track, {1, 1, 1, 0.10f}, false);
  GameObject& fill = Stretched(track, "Fill");
  Panel(fill, color, false);
  auto& slider = track.AddComponent<ui::Slider>();
  slider.SetInteractable(false);
  slider.SetFillRect(&RectOf(fill));
  slider.SetValueWithoutNotify(0);
  return slider;
}

// A row of the panel that wipes open from the left, with a light that sweeps across it once
// the wipe is done. Returns the content to fill.
GameObject& WipedRow(GameObject& panel, const char* name, float top, float height, UI_MaskAnim*& maskOut,
                     UI_ImageAnim*& lightOut) {
  GameObject& row = Spanning(panel, name, {0, 1}, {1, 1}, 0);
  RectOf(row).SetOffsetMin({60, -top - height});
  RectOf(row).SetOffsetMax({-60, -top});
  GameObject& mask = Anchored(row, "Mask", kCenter, {0, 0}, {0, 0});
  mask.AddComponent<ui::RectMask>();
  GameObject& content = Anchored(mask, "Content", kCenter, {0, 0}, {0, 0});
  auto& wipe = row.AddComponent<UI_MaskAnim>();
  wipe.refSizeTransform = &RectOf(row);
  wipe.maskTransform = &RectOf(mask);
  wipe.contentTransform = &RectOf(content);
  wipe.duration = 0.4f;
  wipe.direction = UI_MaskAnim::Direction::Right;

  GameObject& lightObject = Anchored(content, "Light", {0, 0.5f}, {-200, 0}, {180, height * 1.4f});
  auto& light = lightObject.AddComponent<UI_ImageAnim>();
  light.image = &Picture(lightObject, "Glow", WithAlpha(kAccent, 0.45f));
  light.moveOffset = {1100, 0};
  light.duration = 0.6f;
  wipe.animCompleteEvent.Subscribe(&light, [l = engine::Ref<UI_ImageAnim>(&light)] {
    if (l) l->StartAnim();
  });
  maskOut = &wipe;
  lightOut = &light;
  return content;
}

void BuildCheckpointPanel(GameObject& safe, UI_Checkpoint& checkpoint) {
  // A little below the middle: clear of the top bar also in a landscape window (1080 units tall).
  GameObject& panel = Anchored(safe, "CheckpointPanel", kCenter, {0, -40}, {880, 720});
  Panel(panel, kPanel, false);
  PanelFrame(panel, WithAlpha(kAccent, 0.55f));
  checkpoint.panel = &panel;
  checkpoint.panelAnim = &panel.AddComponent<engine::Animator>(hud_anim::PanelOpen());

  GameObject& title = Spanning(panel, "Title", {0, 1}, {1, 1}, 0);
  RectOf(title).SetOffsetMin({0, -150});
  RectOf(title).SetOffsetMax({0, -40});
  Icon(Anchored(title, "Flag", {0, 0.5f}, {70, 0}, {70, 70}), icon::kFlag, kAccent);
  Label(title, "CHECKPOINT", kHeadingSize, ui::FontStyle::Bold, kText);

  UI_MaskAnim* mask = nullptr;
  UI_ImageAnim* light = nullptr;
  GameObject& progress = WipedRow(panel, "Progress", 170, 150, mask, light);
  checkpoint.maskAnimProgress = mask;
  checkpoint.lightAnimProgress = light;
  checkpoint.checkpointText =
      &Label(Spanning(progress, "Value", {0, 0.35f}, {1, 1}, 0), "0 / 0", kHeadingSize, ui::FontStyle::Bold, kText);
  checkpoint.progressSlider = &Bar(progress, "Gauge", 0.15f, kAccent);

  GameObject& score = WipedRow(panel, "ScoreRow", 340, 180, mask, light);
  checkpoint.maskAnimScore = mask;
  checkpoint.lightAnimScore = light;
  Label(Spanning(score, "Caption", {0, 0.68f}, {1, 1}, 0), "SCORE", kCaptionSize, ui::FontStyle::Regular, kTextDim);
  checkpoint.scoreText =
      &Label(Spanning(score, "Value", {0, 0.26f}, {1, 0.74f}, 0), "0 / 0", kBodySize, ui::FontStyle::Bold, kText);
  checkpoint.scoreSlider = &Bar(score, "Gauge", 0.1f, kGold);

  GameObject& credit = WipedRow(panel, "CreditRow", 540, 150, mask, light);
  checkpoint.maskAnimCredit = mask;
  checkpoint.lightAnimCredit = light;
  Label(Spanning(credit, "Caption", {0, 0.62f}, {1, 1}, 0), "CREDITS", kCaptionSize, ui::FontStyle::Regular, kTextDim);
  GameObject& amount = Spanning(credit, "Amount", {0, 0}, {1, 0.66f}, 0);
  Icon(Anchored(amount, "Diamond", kCenter, {-150, 0}, {60, 60}), icon::kDiamond, kCredit);
  checkpoint.creditText = &Label(amount, "+ 0", kHeadingSize, ui::FontStyle::Bold, kCredit);

  // A light climbing the panel's right edge once the counts are done.
  GameObject& line = Spanning(panel, "Line", {1, 0}, {1, 1}, 0);
  RectOf(line).SetOffsetMin({-14, 40});
  RectOf(line).SetOffsetMax({-8, -40});
  line.AddComponent<ui::RectMask>();
  Panel(line, WithAlpha(kAccent, 0.15f), false);
  GameObject& lineLight = Anchored(line, "Light", kCenter, {0, 0}, {30, 160});
  Picture(lineLight, "Glow", kAccent);
  auto& lineAnim = panel.AddComponent<UI_LineLightAnim>();
  lineAnim.lineRect = &RectOf(line);
  lineAnim.lineLightRect = &RectOf(lineLight);
  lineAnim.speed = 700;
  lineAnim.playOnStart = false;
  checkpoint.lineAnim = &lineAnim;
}

GameObject& Screen(GameObject& canvas, const char* name) { return Stretched(canvas, name); }

}  // namespace

MissionHud BuildMissionHud(engine::Scene& scene) {
  RegisterHudSprites();
  MissionHud hud;
  GameObject& canvas = MakeCanvas(scene, "HUD", 0);
  hud.canvas = &canvas;
  canvas.AddComponent<UI_NumberAnim>();

  // The firing area: an invisible image that takes the touches, behind every other control of
  // the HUD. It leaves out the strip along the top where the pause button sits (the pause
  // screen's corner), so a finger going for a rock that comes in at the corner never pauses the
  // game: the turret turns towards the finger, so aiming from below the strip gives the same
  // heading.
  GameObject& area = Spanning(canvas, "FiringArea", {0, 0}, {1, 1});
  RectOf(area).SetOffsetMax({0, -kHudTopStrip});
  area.AddComponent<ui::Image>().SetColor(kClear);
  hud.firingArea = &area.AddComponent<UI_PointerStatus>();

  // The red edge flash of a hit; with reduced motion asked for it stays dark (the hull bars still
  // tell the hit). The switch is read when the mission's scene is built.
  GameObject& flash = Stretched(canvas, "DamageFlash");
  ui::Image& flashImage = Picture(flash, "HudEdgeGlow", kDanger);
  flashImage.SetAlpha(0);
  const bool edgeFlash = !AudioSettings::Current().reducedMotion;

  GameObject& safe = Stretched(canvas, "SafeArea");
  safe.AddComponent<UI_SafeArea>();

  GameObject& playerObject = Stretched(safe, "PlayerHUD");
  auto& player = playerObject.AddComponent<UI_Player>();
  player.touchScreenPointer = hud.firingArea;
  player.playerUI = &playerObject;
  if (edgeFlash) player.damageAnim = &flash.AddComponent<engine::Animator>(hud_anim::DamageFlash());
  BuildHealth(playerObject, player);
  BuildWeapons(playerObject, player);
  hud.player = &player;

  GameObject& missionObject = Stretched(safe, "MissionHUD");
  auto& mission = missionObject.AddComponent<UI_Mission>();
  BuildScoreLine(missionObject, mission);
  hud.mission = &mission;

  GameObject& countdown = Stretched(safe, "Countdown");
  auto& warning = countdown.AddComponent<UI_Warning>();
  BuildCountdown(countdown, warning);
  hud.countdown = &warning;

  GameObject& checkpointObject = Stretched(safe, "Checkpoint");
  auto& checkpoint = checkpointObject.AddComponent<UI_Checkpoint>();
  BuildCheckpointPanel(checkpointObject, checkpoint);
  hud.checkpoint = &checkpoint;

  BuildTutorial(canvas);

  // The end and pause screens, over the HUD (and switched with it); the router opens them.
  GameObject& endCanvas = MakeCanvas(scene, "EndScreens", 10, &canvas);
  hud.endCanvas = &endCanvas;
  hud.victory = &Screen(endCanvas, "Victory").AddComponent<UI_Victory>();
  hud.gameOver = &Screen(endCanvas, "GameOver").AddComponent<UI_GameOver>();
  hud.pause = &Screen(endCanvas, "Pause").AddComponent<UI_Pause>();

  auto& router = canvas.AddComponent<UI_GameScore>();
  router.canvas = &endCanvas;
  router.uiCheckpoint = &checkpoint;
  router.uiVictory = hud.victory;
  router.uiGameOver = hud.gameOver;
  hud.router = &router;
  return hud;
}

void ConnectPlayerHud(PlayerController& player, UI_Player& hud) {
  const engine::Ref<PlayerController> controller(&player);
  const engine::Ref<UI_Player> view(&hud);
  player.firingArea = hud.touchScreenPointer;
  // Each side's subscriptions are tied to the listener, so neither can call a destroyed one.
  player.InitEvent.Subscribe(
      &hud, [controller, view] { view->Init(controller.Get(), controller->_Ship(), controller->turret.Get()); });
  player.StartPlayerEvent.Subscribe(&hud, [view] { view->Display(); });
  player.StopPlayerEvent.Subscribe(&hud, [view] { view->Hide(); });
  player.DisableUIEvent.Subscribe(&hud, [view] { view->Disable(); });
  player.MissileAmmoEvent.Subscribe(&hud, [view](int ammo, int maxAmmo) { view->UpdateMissileAmmo(ammo, maxAmmo); });
  player.MissileModeEndedEvent.Subscribe(&hud, [view] { view->UnselectMissile(); });
  hud.OnTouchLaserBeam.Subscribe(&player, [controller] { controller->LaunchLaserBeam(); });
  hud.OnChangeWeaponMode.Subscribe(&player, [controller] { controller->ChangeWeaponMode(); });
}

void ConnectMissionScreens(GameController& game, const MissionHud& hud) {
  const engine::Ref<GameController> controller(&game);
  if (UI_Victory* victory = hud.victory.Get())
    victory->ContinueEvent.Subscribe(&game, [controller] { controller->VictoryExit(); });
  if (UI_GameOver* over = hud.gameOver.Get()) {
    over->ContinueEvent.Subscribe(&game, [controller] { controller->Continue(); });
    over->RestartEvent.Subscribe(&game, [controller] { controller->Restart(); });
  }
  if (UI_Pause* pause = hud.pause.Get()) {
    const engine::Ref<UI_Pause> view(pause);
    game.ActivePauseButtonEvent.Subscribe(pause, [view](bool on) { view->ActivePauseButton(on); });
  }
  game.gameObject().AddComponent<MissionHudRefs>().hud = hud;
}

const MissionHud* MissionHudOf(const GameController& game) {
  const MissionHudRefs* refs = game.gameObject().GetComponent<MissionHudRefs>();
  return refs ? &refs->hud : nullptr;
}

}  // namespace Korvel
