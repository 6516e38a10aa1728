#include "scenes/MissionRun.h"

#include <chrono>
#include <cstdio>

#include "core/PlayerData.h"
#include "core/content/Content.h"
#include "engine/app/App.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "mission/GameController.h"
#include "mission/LevelManager.h"
#include "mission/LevelProgress.h"
#include "mission/ScoreController.h"
#include "mission/WaveController.h"
#include "scenes/Autopilot.h"
#include "scenes/GameScene.h"
#include "scenes/PersistentRoot.h"

namespace Korvel {

namespace {
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
}  // namespace

bool RunHeadlessMission(std::shared_ptr<const Content> content, const MissionRunSettings& settings,
                        MissionRunResult& result, std::string& error, const MissionFrameObserver& observer) {
  result = {};
  engine::Engine::Options options;
  options.seed = settings.seed;
  engine::App app(std::make_unique<engine::HeadlessBackend>(), options);
  app.Init();
  engine::Engine& e = app.engine();
  CreatePersistentRoot(e, content);
  PreparePlayerRecord(*content);
  RegisterGameScene(e, content, GameSceneSettings{.visuals = settings.visuals});
  if (!StartMission(e, *content, settings.levelID, error)) return false;
  if (settings.startCheckpoint > 0) {
    LevelProgress* progress = LevelProgress::instance();
    progress->AddProgress(ProgressData(settings.startCheckpoint, settings.startScore));
    progress->SaveCurrentProgress();
  }
  if (settings.autoplay) {
    engine::GameObject& bot = e.CreateGameObject("Autopilot");
    bot.AddComponent<Autopilot>();
    engine::DontDestroyOnLoad(bot);
  }
  const int creditsBefore = PlayerData::current.credits;

  const auto start = Clock::now();
  while (e.time().time < settings.maxSimSeconds) {
    const auto frameStart = Clock::now();
    app.Tick();
    if (observer) observer(app, Seconds(Clock::now() - frameStart));
    const GameController* game = GameController::instance();
    if (game && game->gameStop) {
      result.finished = true;
      result.victory = game->levelCompleted;
      break;
    }
  }
  result.wallSeconds = Seconds(Clock::now() - start);
  result.simSeconds = e.time().time;
  result.frames = app.frames();

  const LevelData& level = *LevelManager::currentLevel;
  result.levelScore = level.levelScore;
  if (const ScoreController* score = ScoreController::instance()) {
    result.score = score->Score();
    result.stars = result.victory ? score->GetStarsScore() : 0;
  }
  if (const GameController* game = GameController::instance()) {
    if (const WaveController* waves = game->_WaveController()) {
      result.checkpoint = waves->CurrentCheckpoint();
      result.wave = waves->CurrentWave();
    }
  }
  result.creditsEarned = PlayerData::current.credits - creditsBefore;
  const auto& entry = PlayerData::current.levelDatas[size_t(level.levelID)];
  result.recordCompleted = entry.completed;
  result.recordStars = entry.stars;
  result.recordHighScore = entry.highScore;
  return true;
}

std::string MissionResultJson(const MissionRunResult& r, int levelID, uint64_t seed) {
  const char* outcome = !r.finished ? "unfinished" : r.victory ? "victory" : "defeat";
  char line[512];
  std::snprintf(line, sizeof line,
                "{\"mission\": %d, \"seed\": %llu, \"result\": \"%s\", \"score\": %d, \"levelScore\": %d, "
                "\"stars\": %d, \"checkpoint\": %d, \"wave\": %d, \"creditsEarned\": %d, \"simSeconds\": %.2f, "
                "\"wallSeconds\": %.4f, \"frames\": %lld}",
                levelID + 1, static_cast<unsigned long long>(seed), outcome, r.score, r.levelScore, r.stars,
                r.checkpoint, r.wave, r.creditsEarned, r.simSeconds, r.wallSeconds, static_cast<long long>(r.frames));
  return line;
}

}  // namespace Korvel
