// The ship at the end of a mission, in the game scene with its looks, headless on screens of
// several shapes: at a victory it races to the stage over the victory window and stays there,
// clear of the window, while the screen counts its lines; at a defeat its wreck stays in view
// under the game-over window (on a phone held upright; a landscape screen's window covers the
// field's middle).
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "ShippedContent.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "mission/GameController.h"
#include "mission/LevelManager.h"
#include "mission/ScoreController.h"
#include "mission/Ship.h"
#include "mission/ShipHealth.h"
#include "mission/WaveController.h"
#include "scenes/GameScene.h"
#include "scenes/HudAssembly.h"
#include "scenes/PersistentRoot.h"
#include "scenes/PlayArea.h"
#include "services/AudioSettings.h"
#include "ui/ingame/UI_GameOver.h"
#include "ui/ingame/UI_Victory.h"

namespace {

using Korvel::GameController;

struct Box {
  engine::Vec2 lo{0}, hi{0};
  bool Contains(engine::Vec2 p) const { return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y; }
};

Box ScreenBox(const engine::ui::RectTransform& rect) {
  engine::Vec2 c[4];
  rect.GetWorldCorners(c);
  Box box{c[0], c[0]};
  for (const engine::Vec2& p : c) {
    box.lo = glm::min(box.lo, p);
    box.hi = glm::max(box.hi, p);
  }
  return box;
}

class EndOfMissionTest : public EngineTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void SetUp() override {
    engine().screen().SetSize(GetParam().first, GetParam().second);
    auto content = test_support::ShippedContent();
    Korvel::CreatePersistentRoot(engine(), content);
    Korvel::PreparePlayerRecord(*content);
    Korvel::RegisterGameScene(engine(), content, Korvel::GameSceneSettings{.visuals = true});
    std::string error;
    ASSERT_TRUE(Korvel::StartMission(engine(), *content, 0, error)) << error;
    ASSERT_TRUE(RunUntil([] { return GameController::instance() != nullptr; }, 3));
    RunSeconds(1);
    game = GameController::instance();
    hud = Korvel::MissionHudOf(*game);
    ASSERT_NE(hud, nullptr);
  }

  // The ship's hull, its middle and corners, on the screen.
  std::vector<engine::Vec2> HullOnScreen() const {
    const engine::Camera* camera = game->cam.Get();
    const engine::Vec3 at = game->ship->transform().position();
    std::vector<engine::Vec2> points;
    for (engine::Vec3 d : {engine::Vec3(0), engine::Vec3(-1.6f, 0, -1.5f), engine::Vec3(1.6f, 0, -1.5f),
                           engine::Vec3(-1.6f, 0, 1.5f), engine::Vec3(1.6f, 0, 1.5f)})
      points.push_back(engine::Vec2(camera->WorldToScreenPoint(at + d)));
    return points;
  }

  GameController* game = nullptr;
  const Korvel::MissionHud* hud = nullptr;
};

// The hull whole on the screen and clear of the window's rectangle (failures tell where not).
void ExpectHullClearOf(const engine::ui::RectTransform& window, const std::vector<engine::Vec2>& hull,
                       engine::Vec2 screen, double seconds) {
  engine::ui::UISystem::Get().UpdateLayout();
  const Box card = ScreenBox(window);
  for (const engine::Vec2& p : hull) {
    EXPECT_FALSE(card.Contains(p)) << "at " << seconds << " s the hull reaches (" << p.x << ", " << p.y
                                   << ") behind the window";
    EXPECT_TRUE(p.x > 0 && p.y > 0 && p.x < screen.x && p.y < screen.y)
        << "at " << seconds << " s the hull reaches (" << p.x << ", " << p.y << ") off the screen";
  }
}

class VictoryFlightTest : public EndOfMissionTest {};
class DefeatWreckTest : public EndOfMissionTest {};

TEST_P(VictoryFlightTest, TheShipHoldsOnTheStageClearOfTheWindow) {
  Korvel::ScoreController::instance()->Init(Korvel::LevelManager::currentLevel->levelScore);
  game->_WaveController()->AllWavesCompletedEvent.Invoke();
  ASSERT_TRUE(hud->victory->Displayed());
  const Korvel::UI_Victory& victory = *hud->victory;
  const engine::ui::RectTransform* window = victory.bgTransform.Get();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(victory.shipStage.Get(), nullptr);

  // Arrived after its race, and still there once every line has been counted.
  for (double seconds : {2.5, 5.0}) {
    RunSeconds(2.5);
    const std::vector<engine::Vec2> hull = HullOnScreen();
    ExpectHullClearOf(*window, hull, engine::Vec2(float(GetParam().first), float(GetParam().second)), seconds);
    EXPECT_TRUE(ScreenBox(*victory.shipStage).Contains(hull[0]))
        << "at " << seconds << " s the ship's middle (" << hull[0].x << ", " << hull[0].y << ") is off the stage";
  }
}

TEST_P(VictoryFlightTest, WithReducedMotionTheShipHoldsStillOnTheStage) {
  bool& reduced = Korvel::AudioSettings::Current().reducedMotion;
  const bool was = reduced;
  reduced = true;
  Korvel::ScoreController::instance()->Init(Korvel::LevelManager::currentLevel->levelScore);
  game->_WaveController()->AllWavesCompletedEvent.Invoke();
  RunSeconds(2.5);
  const engine::Vec3 at = game->ship->transform().position();
  RunSeconds(0.7);
  const engine::Vec3 later = game->ship->transform().position();
  reduced = was;
  EXPECT_NEAR(at.x, later.x, 1e-4f);
  EXPECT_NEAR(at.z, later.z, 1e-4f);
  EXPECT_TRUE(ScreenBox(*hud->victory->shipStage).Contains(HullOnScreen()[0]));
}

TEST_P(DefeatWreckTest, TheWreckStaysInViewUnderTheWindow) {
  // Lost once the ship has flown in.
  const float rest = Korvel::PlayArea::kShipPosition.z;
  ASSERT_TRUE(RunUntil([&] { return game->ship->transform().position().z >= rest - 0.01f; }, 3));
  game->ship->shipHealth->TakeDamage(1000);
  ASSERT_TRUE(RunUntil([&] { return game->gameStop; }, 2));
  ASSERT_TRUE(hud->gameOver->Displayed());
  const engine::ui::RectTransform* window = hud->gameOver->bgTransform.Get();
  ASSERT_NE(window, nullptr);
  for (double seconds : {2.5, 5.0}) {
    RunSeconds(2.5);
    ExpectHullClearOf(*window, HullOnScreen(), engine::Vec2(float(GetParam().first), float(GetParam().second)),
                      seconds);
  }
  // It backed off a little, down the field.
  EXPECT_LT(game->ship->transform().position().z, rest - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, VictoryFlightTest,
                         ::testing::Values(std::pair{390, 844}, std::pair{1080, 2340}, std::pair{1920, 1080}),
                         [](const auto& screen) {
                           return std::to_string(screen.param.first) + "x" + std::to_string(screen.param.second);
                         });
INSTANTIATE_TEST_SUITE_P(Screens, DefeatWreckTest, ::testing::Values(std::pair{390, 844}, std::pair{1080, 2340}),
                         [](const auto& screen) {
                           return std::to_string(screen.param.first) + "x" + std::to_string(screen.param.second);
                         });

}  // namespace
