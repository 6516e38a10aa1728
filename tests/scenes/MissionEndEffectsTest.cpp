// The ship at a victory, in the game scene with its looks, headless on screens of several shapes:
// it races to the stage over the victory window and stays there, clear of the window, while the
// screen counts its lines; a defeat's wreck stays on the field under the game-over window.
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

class VictoryFlightTest : public EngineTest, public ::testing::WithParamInterface<std::pair<int, int>> {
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
    engine::ui::UISystem::Get().UpdateLayout();
    const Box stage = ScreenBox(*victory.shipStage), card = ScreenBox(*window);
    const std::vector<engine::Vec2> hull = HullOnScreen();
    EXPECT_TRUE(stage.Contains(hull[0])) << "at " << seconds << " s the ship's middle (" << hull[0].x << ", "
                                         << hull[0].y << ") is off the stage";
    for (const engine::Vec2& p : hull) {
      EXPECT_FALSE(card.Contains(p)) << "at " << seconds << " s the hull reaches (" << p.x << ", " << p.y
                                     << ") behind the window";
      EXPECT_TRUE(p.x > 0 && p.y > 0 && p.x < float(GetParam().first) && p.y < float(GetParam().second))
          << "at " << seconds << " s the hull reaches (" << p.x << ", " << p.y << ") off the screen";
    }
  }
}

TEST_P(VictoryFlightTest, ADefeatLeavesTheWreckToItsOwnMoves) {
  const float restZ = game->ship->transform().position().z;
  game->ship->shipHealth->TakeDamage(1000);
  ASSERT_TRUE(RunUntil([&] { return game->gameStop; }, 2));
  RunSeconds(2);
  // It backed off the field, down the screen, as its own moves take it.
  EXPECT_LT(game->ship->transform().position().z, restZ - 5);
}

INSTANTIATE_TEST_SUITE_P(Screens, VictoryFlightTest,
                         ::testing::Values(std::pair{390, 844}, std::pair{1080, 2340}, std::pair{1920, 1080}),
                         [](const auto& screen) {
                           return std::to_string(screen.param.first) + "x" + std::to_string(screen.param.second);
                         });

}  // namespace
