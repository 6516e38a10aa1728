/*
 * Plays one mission without a window and turns what it leaves behind into a result record and a
 * line of JSON. RunHeadlessMission builds the engine, root, player record and game scene in that
 * order, then ticks frame by frame until the game controller stops the game or a time bound is
 * reached. A HitWatch follows the controller through those frames. ReadMissionOutcome then gathers
 * the figures from the game's shared instances and the player's record, so it has to run while the
 * engine and its scene still exist.
 */
#include "scenes/MissionRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include "core/PlayerData.h"
#include "core/content/Content.h"
#include "engine/app/App.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "mission/GameController.h"
#include "mission/LevelManager.h"
#include "mission/LevelProgress.h"
#include "mission/ScoreController.h"
#include "mission/Ship.h"
#include "mission/ShipHealth.h"
#include "mission/WaveController.h"
#include "scenes/Autopilot.h"
#include "scenes/GameScene.h"
#include "scenes/HitWatch.h"
#include "scenes/PersistentRoot.h"

namespace Korvel {

namespace {
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The obstacles the mission's waves launch from `checkpoint` on.
int MissionObstacles(const LevelData& level, int checkpoint) {
  // The checkpoint serves as the index of the first wave counted: with five waves and checkpoint
  // 2, waves 2, 3 and 4 are summed. A negative checkpoint counts from wave 0, one past the end
  // gives 0, and a group with a negative number adds nothing.
  int total = 0;
  for (size_t w = size_t(std::max(0, checkpoint)); w < level.waveDatas.size(); ++w)
    for (const ObstacleProperty& group : level.waveDatas[w].obstacles) total += std::max(0, group.number);
  return total;
}
}  // namespace

// Needs a current level, and `result.victory` already set, since the stars depend on it. Where a
// controller is absent, its fields keep the values the caller passed in.
void ReadMissionOutcome(const HitWatch& watch, int startCheckpoint, int creditsBefore, MissionRunResult& result) {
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
      // Both counts must cover the same stretch of the mission, hence the starting checkpoint: 40
      // obstacles from there on with 31 launched leaves 9.
      result.unlaunched = MissionObstacles(level, startCheckpoint) - waves->LaunchedObstacles();
    }
  }
  result.hits = watch.hits;
  result.checkpointHits = watch.checkpointHits;
  result.maxHealth = watch.maxHealth;
  // Without a hit there is no lowest hull to report, so the full hull stands in for it.
  result.minHealth = watch.hits > 0 ? watch.minHealth : watch.maxHealth;
  result.creditsEarned = PlayerData::current.credits - creditsBefore;
  const auto& entry = PlayerData::current.levelDatas[size_t(level.levelID)];
  result.recordCompleted = entry.completed;
  result.recordStars = entry.stars;
  result.recordHighScore = entry.highScore;
}

bool RunHeadlessMission(std::shared_ptr<const Content> content, const MissionRunSettings& settings,
                        MissionRunResult& result, std::string& error, const MissionFrameObserver& observer) {
  result = {};
  HitWatch watch;  // outlives the engine, whose events call it
  engine::Engine::Options options;
  options.seed = settings.seed;
  engine::App app(std::make_unique<engine::HeadlessBackend>(), options);
  app.Init();
  engine::Engine& e = app.engine();
  if (settings.screenWidth > 0 && settings.screenHeight > 0)
    e.screen().SetSize(settings.screenWidth, settings.screenHeight);
  CreatePersistentRoot(e, content);
  PreparePlayerRecord(*content);
  RegisterGameScene(e, content, GameSceneSettings{.visuals = settings.visuals});
  // A failure here returns before the first frame, with `result` still at its defaults.
  if (!StartMission(e, *content, settings.levelID, error)) return false;
  // The resume point goes in after the mission is set up and before the first Tick. `startScore`
  // has no effect when the checkpoint is 0.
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
  // Read after the player record is prepared, so that the difference taken at the end holds only
  // what the run added.
  const int creditsBefore = PlayerData::current.credits;

  const auto start = Clock::now();
  while (e.time().time < settings.maxSimSeconds && e.time().unscaledTime < settings.maxSimSeconds) {
    const auto frameStart = Clock::now();
    app.Tick();
    // Called before the end of the game is checked, so the observer also sees the deciding frame.
    if (observer) observer(app, Seconds(Clock::now() - frameStart));
    GameController* game = GameController::instance();
    watch.Follow(game);
    if (game && game->gameStop) {
      result.finished = true;
      result.victory = game->levelCompleted;
      break;
    }
  }
  result.wallSeconds = Seconds(Clock::now() - start);
  result.simSeconds = e.time().time;
  result.paused = e.time().timeScale == 0;
  result.frames = app.frames();

  ReadMissionOutcome(watch, settings.startCheckpoint, creditsBefore, result);
  return true;
}

// `victory` counts only once `finished` is set; a run cut off by the time bound is reported as
// unfinished.
std::string MissionResultJson(const MissionRunResult& r, int levelID, uint64_t seed) {
  const char* outcome = !r.finished ? "unfinished" : r.victory ? "victory" : "defeat";
  char line[768];
  // The casts match the 64-bit values to %llu and %lld on platforms where those types are plain
  // long. snprintf cuts the text at the buffer's size rather than writing past it.
  std::snprintf(line, sizeof line,
                "{\"mission\": %d, \"seed\": %llu, \"result\": \"%s\", \"score\": %d, \"levelScore\": %d, "
                "\"stars\": %d, \"checkpoint\": %d, \"wave\": %d, \"creditsEarned\": %d, \"simSeconds\": %.2f, "
                "\"wallSeconds\": %.4f, \"frames\": %lld, \"hits\": %d, \"checkpointHits\": %d, "
                "\"minHealth\": %.2f, \"maxHealth\": %.2f, \"unlaunched\": %d}",
                levelID + 1, static_cast<unsigned long long>(seed), outcome, r.score, r.levelScore, r.stars,
                r.checkpoint, r.wave, r.creditsEarned, r.simSeconds, r.wallSeconds, static_cast<long long>(r.frames),
                r.hits, r.checkpointHits, double(r.minHealth), double(r.maxHealth), r.unlaunched);
  return line;
}

}  // namespace Korvel
