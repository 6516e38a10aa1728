// The mission HUD in the real game scene (without visuals): the health bars, the cannon's power
// gauge and the laser-beam button, the missile button, the score line and the checkpoint panel
// follow the game's events over frames; the weapon buttons answer real touches.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameSceneTest.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "mission/PlayerController.h"
#include "mission/ScoreController.h"
#include "mission/TurretLaser.h"
#include "mission/WaveController.h"
#include "scenes/HudAssembly.h"
#include "ui/ingame/UI_Checkpoint.h"
#include "ui/ingame/UI_Mission.h"
#include "ui/ingame/UI_Player.h"

namespace {

using Korvel::GameController;
using Korvel::PlayerController;
using Korvel::UI_Player;
using mission_test::GameSceneTest;

// Waves that each hold one rock parked far up the field: a wave never ends by itself.
std::shared_ptr<Korvel::LevelData> ParkedRocksMission(int waves) {
  auto level = mission_test::EmptyWavesMission();
  // Checkpoints lie between waves, so three waves here give the two that the HUD later shows as "0
  // / 2". One rock in each wave is enough to hold it open, so a test that destroys the rock also
  // ends the wave.
  level->waveDatas.resize(size_t(waves));
  Korvel::ObstacleProperty rock = mission_test::Group(1);
  rock.curve = engine::KeyedCurve::Linear(0.5f, 0.6f, 0.5f, 0.6f);
  for (auto& wave : level->waveDatas) wave.obstacles = {rock};
  return level;
}

// The midpoint of two opposite corners: (100, 40) and (180, 100) give (140, 70). The result goes
// straight into TouchDown as a screen position. The widget's object must carry a RectTransform,
// since the pointer is used without a check.
engine::Vec2 ScreenCentre(const engine::Component& widget) {
  engine::Vec2 corners[4];
  widget.gameObject().GetComponent<engine::ui::RectTransform>()->GetWorldCorners(corners);
  return (corners[0] + corners[2]) * 0.5f;
}

// A null image counts as not shown, so a missing reference fails an EXPECT_TRUE instead of
// crashing the test.
bool Shown(const engine::ui::Image* image) { return image && image->isActiveAndEnabled(); }

// Channels are compared one by one within 1e-4, because interpolated colours need not be equal to
// the last bit. The label names the widget in the failure message, and a mismatch lets the test go
// on to its other checks.
void ExpectColor(const engine::Vec4& actual, const engine::Vec4& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
  EXPECT_NEAR(actual.w, expected.w, 1e-4f) << what;
}

// Tests that need `controller` or `hud` must begin with Start, which fills both. Those that call
// Play directly leave them null and look up their widgets by object name.
class HudTest : public GameSceneTest {
 protected:
  // Plays the mission until the player holds the controls.
  GameController& Start(std::shared_ptr<Korvel::LevelData> level) {
    GameController& game = Play(std::move(level));
    // These waits use EXPECT because the ASSERT macros return without a value, which a function
    // returning a reference cannot do. The player gets the controls some time after the scene
    // loads, so both pointers are taken only after this wait.
    EXPECT_TRUE(RunUntil([&] { return game.playerController.Get() != nullptr; }, 5));
    controller = game.playerController.Get();
    hud = Korvel::MissionHudOf(game)->player.Get();
    // The countdown is over and the weapons have faded in.
    EXPECT_TRUE(RunUntil([&] { return hud->weaponGroup->alpha() >= 1; }, 10));
    return game;
  }
  // A frame runs between press and release so that the HUD sees them as two separate steps, and
  // another lets it act on the release. Tests that check the state under a held finger call
  // TouchDown and TouchUp themselves.
  void Tap(engine::Vec2 at) {
    TouchDown(0, at);
    RunFrames(1);
    TouchUp(0, at);
    RunFrames(1);
  }
  PlayerController* controller = nullptr;
  UI_Player* hud = nullptr;
};

TEST_F(HudTest, HealthBarsShowOnlyWhileTheShipIsHarmed) {
  GameController& game = Start(ParkedRocksMission(1));
  Korvel::ShipHealth& health = ShipHealthOf(game);
  // The loop below uses one index for both lists, so they must be equally long, and an empty list
  // would let it pass without checking anything.
  ASSERT_EQ(hud->healthBars.size(), hud->healthBGs.size());
  ASSERT_FALSE(hud->healthBars.empty());
  EXPECT_EQ(hud->healthGroup->alpha(), 0) << "hidden while unharmed";

  const float max = health.MaxHealth();
  health.TakeDamage(max / 4);
  RunFrames(1);
  EXPECT_EQ(hud->healthGroup->alpha(), 1);
  // The bar's length goes by the health lost, its colour by the health left. With a maximum of
  // 100, a hit of 25 fills the bar to 0.25 and takes the colour at 0.75 on the way from
  // endHealthColor to startHealthColor.
  const engine::Vec4 expected = engine::math::Lerp(hud->endHealthColor, hud->startHealthColor, 0.75f);
  for (size_t i = 0; i < hud->healthBars.size(); ++i) {
    EXPECT_NEAR(hud->healthBars[i]->fillAmount(), 0.25f, 1e-4f) << "the bar shows the part lost";
    ExpectColor(hud->healthBars[i]->color(), expected, "bar");
    ExpectColor(hud->healthBGs[i]->color(), expected, "background");
  }
  EXPECT_EQ(hud->damageAnim->currentStateName(), "Hit");

  // The hull empties (by less than its reserve): the ship lives on and the HUD says so until
  // it is repaired.
  health.TakeDamage(health._Health() - 1);
  // The hit before left one point of health. This one is one short of damagedMaxHealth, so it
  // takes the hull past empty without using up the reserve, which is the only way to see the
  // damaged state on a ship that is not killed.
  health.TakeDamage(health.damagedMaxHealth - 1);
  ASSERT_FALSE(health.IsKilled());
  RunFrames(1);
  EXPECT_TRUE(hud->healthAnim->GetBool("Damaged"));
  EXPECT_TRUE(hud->damageAnim->GetBool("Damaged"));
  ASSERT_TRUE(RunUntil([&] { return health._Health() >= max; }, 300)) << "the ship repairs itself";
  RunFrames(1);
  EXPECT_EQ(hud->healthGroup->alpha(), 0) << "hidden again at full health";
  EXPECT_FALSE(hud->healthAnim->GetBool("Damaged"));
}

TEST_F(HudTest, HiddenHudIgnoresTheShipAndItsWeaponsFadeOutAndBackIn) {
  GameController& game = Start(ParkedRocksMission(1));
  EXPECT_EQ(hud->weaponGroup->alpha(), 1);
  controller->StopPlayer();
  EXPECT_FALSE(hud->enable);
  // With the HUD enabled a hit shows the health bars within one frame, so an alpha still at 0
  // after the next frame comes from the disabled HUD and not from a delay.
  ShipHealthOf(game).TakeDamage(1);
  RunFrames(1);
  EXPECT_EQ(hud->healthGroup->alpha(), 0) << "a hidden HUD ignores the ship";
  RunSeconds(0.6);
  EXPECT_EQ(hud->weaponGroup->alpha(), 0);
  EXPECT_TRUE(hud->weaponGroup->interactable()) << "the flags stay on while hidden";
  EXPECT_TRUE(hud->weaponGroup->blocksRaycasts());

  // Shown again halfway through a fade-out, the weapons end fully shown.
  controller->StartPlayer();
  RunSeconds(0.6);
  controller->StopPlayer();
  // The fade lasts about half a second, so this stops it midway. The fade-in must then replace the
  // one still running: if both went on, the older one could pull the alpha back below 1.
  RunSeconds(0.25);
  controller->StartPlayer();
  RunSeconds(1);
  EXPECT_EQ(hud->weaponGroup->alpha(), 1);
}

TEST_F(HudTest, PowerGaugeFollowsTheCannonAndTheBeamButtonAnswersAtFullPower) {
  GameController& game = Start(ParkedRocksMission(1));
  Korvel::TurretLaser& cannon = *game.ship->turretLaser;
  // Aimed away from the parked rock, so the wave goes on.
  const engine::Vec3 ship = game.ship->transform().position();
  // The aim is chosen in the world, 6 units aside and 6 ahead of the ship, then projected, because
  // touches are given in screen coordinates. Shots at the only rock could destroy it and end the
  // wave before the gauge is full.
  const engine::Vec3 aside = game.cam->WorldToScreenPoint(ship + engine::Vec3(6, 0, 6));
  const engine::Vec2 aim{aside.x, aside.y};
  const engine::Vec2 beamButton = ScreenCentre(*hud->laserBeamPointer);
  const engine::Vec2 missileButton = ScreenCentre(*hud->weaponPointer);
  int beams = 0, modeChanges = 0;
  hud->OnTouchLaserBeam.Subscribe([&] { ++beams; });
  hud->OnChangeWeaponMode.Subscribe([&] { ++modeChanges; });

  // This finger stays down until full power is reached, since the gauge charges while the cannon
  // fires. The checks after one second catch it partly filled, with the button still closed.
  TouchDown(0, aim);
  RunSeconds(1);
  EXPECT_GT(cannon.PowerPercentage(), 0);
  EXPECT_NEAR(hud->laserBeamLoadImage->fillAmount(), cannon.PowerPercentage(), 0.02f);
  ExpectColor(hud->laserBeamLoadImage->color(), hud->powerNormalColor, "gauge while charging");
  EXPECT_FALSE(hud->LaserButtonEnabled());
  EXPECT_FALSE(hud->laserBeamRaycast->raycastTarget()) << "a closed button lets touches through";
  EXPECT_FALSE(hud->laserButtonAnim->GetBool("Open"));

  // The 60 seconds are a limit, not a wait. The frame after it lets the HUD take in the full gauge
  // before the finger is lifted, so that the button's opening does not depend on the release.
  ASSERT_TRUE(RunUntil([&] { return cannon.PowerPercentage() >= 1; }, 60));
  RunFrames(1);
  TouchUp(0, aim);
  RunFrames(1);
  EXPECT_TRUE(hud->LaserButtonEnabled());
  EXPECT_TRUE(hud->laserButtonAnim->GetBool("Open"));
  EXPECT_TRUE(Shown(hud->laserSelectImage.Get()));
  ExpectColor(hud->laserBeamLoadImage->color(), hud->powerMaxColor, "gauge at full power");
  ExpectColor(hud->laserBeamButtonImage->color(), hud->selectedColor, "button at full power");

  // The press on the button counts as a press on the aiming area, until that area's pointer-up.
  TouchDown(0, beamButton);
  // The finger is still on the button during the checks below. One press must give exactly one
  // beam event, and it closes both weapon buttons for as long as the beam fires.
  RunFrames(2);
  EXPECT_EQ(beams, 1);
  EXPECT_TRUE(hud->touchScreenPointer->PointerDown);
  EXPECT_TRUE(hud->firingLaserBeam);
  EXPECT_FALSE(hud->LaserButtonEnabled());
  EXPECT_FALSE(hud->MissileButtonEnabled());
  ExpectColor(hud->laserBeamButtonImage->color(), hud->powerUsedColor, "button while the beam fires");
  TouchUp(0, beamButton);
  RunFrames(1);
  EXPECT_TRUE(hud->touchScreenPointer->PointerDown) << "the release was not on the aiming area";

  // While the beam fires the missile button does nothing.
  Tap(missileButton);
  EXPECT_EQ(modeChanges, 0);
  EXPECT_EQ(controller->_WeaponMode(), PlayerController::WeaponMode::Laser);

  // `overheated` stays set while the beam runs down, so its clearing marks the end. The HUD needs
  // one more frame to drop its firing state and go back to the unselected colour.
  ASSERT_TRUE(RunUntil([&] { return !cannon.overheated; }, 30)) << "the beam runs down";
  RunFrames(1);
  EXPECT_FALSE(hud->firingLaserBeam);
  EXPECT_FALSE(Shown(hud->laserSelectImage.Get()));
  ExpectColor(hud->laserBeamButtonImage->color(), hud->unselectedColor, "button after the beam");
}

TEST_F(HudTest, MissileButtonCountsTwiceTheRackInItsColours) {
  Start(ParkedRocksMission(1));
  struct Case {
    int ammo, maxAmmo;
    const char* text;
    engine::Vec4 label, gauge;
  };
  // The text is twice the ammo: 3 gives "6" and 1 gives "2". A full rack, a partly filled one and
  // an empty one each have their own colours; count and button share one, while the gauge takes
  // its own from the power colours.
  const Case cases[] = {
      {3, 3, "6", hud->ammoFullColor, hud->powerMaxColor},
      {1, 3, "2", hud->ammoNormalColor, hud->powerNormalColor},
      {0, 3, "0", hud->ammoNullColor, hud->powerUsedColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ammo) + " of " + std::to_string(c.maxAmmo));
    // The HUD is called directly and checked before another frame runs, so the launchers' own
    // loading cannot change the count in between.
    hud->UpdateMissileAmmo(c.ammo, c.maxAmmo);
    EXPECT_EQ(hud->missileText->text(), c.text);
    ExpectColor(hud->missileText->color(), c.label, "count");
    ExpectColor(hud->missileButtonImage->color(), c.label, "button");
    ExpectColor(hud->missileLoadImage->color(), c.gauge, "gauge");
  }
  hud->UpdateMissileAmmo(2, 3);
  EXPECT_TRUE(hud->MissileButtonEnabled()) << "loaded missiles open the button";
  EXPECT_TRUE(Shown(hud->missileSelectImage.Get()));

  // A press selects the missiles: the button closes and the count takes the selected colour.
  int modeChanges = 0;
  hud->OnChangeWeaponMode.Subscribe([&] { ++modeChanges; });
  Tap(ScreenCentre(*hud->weaponPointer));
  EXPECT_EQ(modeChanges, 1);
  EXPECT_EQ(controller->_WeaponMode(), PlayerController::WeaponMode::Missile);
  EXPECT_FALSE(hud->MissileButtonEnabled());
  // The same call with 2 of 3 opened the button before the press. In missile mode it must leave
  // the button closed and use the selected colour instead of the one for a partly filled rack.
  hud->UpdateMissileAmmo(2, 3);
  ExpectColor(hud->missileText->color(), hud->selectedColor, "count in missile mode");
  EXPECT_FALSE(hud->MissileButtonEnabled()) << "the button stays closed while missiles are selected";

  // The gauge shows one minus the first value over the second: 1 - 1/4 = 0.75. It fills up as the
  // first value falls to zero.
  hud->UpdateLoadAmmo(1, 4);
  EXPECT_FLOAT_EQ(hud->missileLoadImage->fillAmount(), 0.75f);
}

TEST_F(HudTest, ScoreGainAndCheckpointCounterFollowTheMission) {
  Play(ParkedRocksMission(3));
  engine::GameObject* line = engine().Find("MissionHUD");
  ASSERT_NE(line, nullptr);
  Korvel::UI_Mission* mission = line->GetComponent<Korvel::UI_Mission>();
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->checkpointText->text(), "0 / 2");
  EXPECT_EQ(mission->scoreText->text(), "0");

  Korvel::ScoreController& score = *Korvel::ScoreController::instance();
  score.AddScore(1250);
  RunFrames(1);
  EXPECT_EQ(mission->scoreText->text(), "1250") << "no digit grouping";
  EXPECT_EQ(mission->scoreAnimText->text(), "+ 1250");
  EXPECT_EQ(mission->scoreAnim->currentStateName(), "Gain");
  // Only one frame has passed since the first gain, so its animation is still playing. The text
  // shows the new gain alone, not the sum of the two.
  score.AddScore(5);
  RunFrames(1);
  EXPECT_EQ(mission->scoreAnimText->text(), "+ 5");
  EXPECT_EQ(mission->scoreAnim->currentStateName(), "GainAgain") << "a gain during a gain pops again";
  // The earlier pops get 120 frames to play out. The state is then recorded rather than named,
  // because the check is only that a gain of zero changes nothing.
  RunFrames(120);
  const std::string stateBefore = mission->scoreAnim->currentStateName();
  score.AddScore(0);
  RunFrames(1);
  EXPECT_EQ(mission->scoreAnimText->text(), "+ 5") << "no \"+ 0\"";
  EXPECT_EQ(mission->scoreAnim->currentStateName(), stateBefore) << "nothing pops for nothing";
}

}  // namespace

namespace {

// Three waves that end as soon as they begin, each worth 100 points: the first checkpoint comes
// right after the countdown.
std::shared_ptr<Korvel::LevelData> QuickCheckpointsMission() {
  auto level = mission_test::EmptyWavesMission();
  // The wave's score is what the panel counts against: 60 points scored in the first wave read "60
  // / 100" and fill the slider to 0.6.
  for (auto& wave : level->waveDatas) wave.waveScore = 100;
  return level;
}

TEST_F(HudTest, CheckpointPanelCountsItsGaugesThenClosesAfterTheCheckpointDuration) {
  GameController& game = Play(QuickCheckpointsMission());
  Korvel::UI_Checkpoint* panel = engine().Find("Checkpoint")->GetComponent<Korvel::UI_Checkpoint>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->panel->activeSelf()) << "hidden until a checkpoint";
  Korvel::ScoreController::instance()->AddScore(60);

  // A negative time means that no checkpoint has come yet. The handler stores the game time of the
  // event, and the whole timetable below is measured from it.
  double opened = -1;
  game.CheckpointReachedEvent.Subscribe([&] { opened = engine().time().time; });
  ASSERT_TRUE(RunUntil([&] { return opened >= 0; }, 10));
  const float duration = game.waveController->CheckpointDuration();
  ASSERT_GT(duration, 1.5f);
  // The argument is an offset from the opening, not a further wait: runTo(0.8) after runTo(0.1)
  // runs about 0.7 s. Overshoot by part of a frame therefore does not add up, but the calls must
  // go in rising order.
  auto runTo = [&](double since) { RunUntil([&] { return engine().time().time >= opened + since; }, 10); };

  runTo(0.1);
  EXPECT_TRUE(panel->panel->activeSelf());
  EXPECT_TRUE(panel->panelAnim->GetBool("Open"));
  EXPECT_EQ(panel->checkpointText->text(), "1 / 2");
  EXPECT_FALSE(panel->lineAnim->play);

  runTo(0.8);  // the progress has slid from 0 to a half
  EXPECT_FLOAT_EQ(panel->progressSlider->value(), 0.5f);
  runTo(1.3);  // the score counted against the first wave's 100 points
  EXPECT_FLOAT_EQ(panel->scoreSlider->value(), 0.6f);
  EXPECT_EQ(panel->scoreText->text(), "60 / 100");
  // Checks at 1.45 s and 1.55 s enclose the light's start at 1.5 s, with room for the length of a
  // frame on both sides.
  runTo(1.45);
  EXPECT_FALSE(panel->lineAnim->play);
  runTo(1.55);
  EXPECT_TRUE(panel->lineAnim->play) << "the line light runs from 1.5 s on";
  runTo(1.8);  // the credits, counted from 1.25 s for 0.5 s
  EXPECT_EQ(panel->creditText->text(), "+ 50");

  // The closing is enclosed in the same way: for a duration of 3 s the panel must still be open at
  // 2.9 s and closed by 3.05 s.
  runTo(duration - 0.1);
  EXPECT_TRUE(panel->panelAnim->GetBool("Open"));
  runTo(duration + 0.05);
  EXPECT_FALSE(panel->panelAnim->GetBool("Open")) << "closes checkpointDuration after it opened";
  EXPECT_TRUE(panel->panel->activeSelf()) << "its object stays on; the animator closes it";
}

}  // namespace
