#pragma once
// The real game scene in mission mode (without visuals), started directly as `korvel --mission`
// does, playing a mission made for the test.
#include <memory>

#include "EngineFixture.h"
#include "ShippedContent.h"
#include "WaveTestScene.h"
#include "core/PlayerData.h"
#include "core/SceneReferences.h"
#include "mission/GameController.h"
#include "mission/ScoreController.h"
#include "mission/Ship.h"
#include "scenes/GameScene.h"
#include "scenes/PersistentRoot.h"

namespace mission_test {

// Mission 3 of the test: three waves that launch nothing (each ends as soon as it begins),
// 100 first-completion credits, 50 for three stars, 50 a checkpoint, 10 % of the score.
inline std::shared_ptr<Korvel::LevelData> EmptyWavesMission() {
  auto level = std::make_shared<Korvel::LevelData>();
  level->levelID = 2;
  level->primeCredit = 100;
  level->starsCredit = 50;
  level->checkpointCredit = 50;
  level->scoreRatio = 10;
  level->levelScore = 1000;
  level->firstStarPercentage = 0.5f;
  level->secondStarPercentage = 0.8f;
  for (int i = 0; i < 3; ++i) level->waveDatas.push_back(Wave({Group(0)}));
  return level;
}

// One wave with a single rock parked far up the field (x 0, z 30) for the whole test, which keeps
// the wave open.
inline std::shared_ptr<Korvel::LevelData> ParkedRockMission() {
  auto level = EmptyWavesMission();
  level->waveDatas.resize(1);
  Korvel::ObstacleProperty rock = Group(1);
  rock.curve = engine::KeyedCurve::Linear(0.5f, 0.6f, 0.5f, 0.6f);
  level->waveDatas[0].obstacles = {rock};
  return level;
}

class GameSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    content = ShippedContent();
    Korvel::CreatePersistentRoot(engine(), content);
    Korvel::PreparePlayerRecord(*content);
    Korvel::RegisterGameScene(engine(), content, Korvel::GameSceneSettings{.visuals = false});
  }
  // Loads the game scene for the level (from its beginning unless the progress says otherwise)
  // and runs until the scene's first frame has passed.
  Korvel::GameController& Play(std::shared_ptr<const Korvel::LevelData> level, bool fresh = true) {
    Korvel::LevelManager::currentLevel = std::move(level);
    if (fresh) Korvel::LevelProgress::instance()->ResetProgress();
    engine().LoadScene(Korvel::SceneReferences::GameScene);
    RunFrames(2);
    return *Korvel::GameController::instance();
  }
  bool RunToVictoryOrDefeat(double seconds = 60) {
    return RunUntil([] { return Korvel::GameController::instance()->gameStop; }, seconds);
  }
  static int Credits() { return Korvel::PlayerData::current.credits; }
  static Korvel::ShipHealth& ShipHealthOf(Korvel::GameController& game) { return *game.ship->shipHealth; }

  std::shared_ptr<const Korvel::Content> content;
};

}  // namespace mission_test
