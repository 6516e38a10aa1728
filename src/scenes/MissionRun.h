#pragma once
// One mission played headless from its beginning to its victory or defeat, in an engine of its
// own: the persistent root, the game scene without visuals, optionally the autopilot. The result
// is what the autopilot's JSON line reports, plus what the player's record shows afterwards.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class App;
}

namespace Korvel {

struct Content;

struct MissionRunSettings {
  int levelID = 0;
  uint64_t seed = 1;
  bool autoplay = true;
  // A run that neither wins nor loses by then stops unfinished (also when game time stands
  // still, the game paused: the bound holds on the real clock too).
  double maxSimSeconds = 1800;
  // The screen in pixels, as a window of that size would have it; 0 keeps the headless default.
  int screenWidth = 0;
  int screenHeight = 0;
  // Resume from this checkpoint with this score instead of the beginning (as a continue does).
  int startCheckpoint = 0;
  int startScore = 0;
  // Build the scene with its models and particle emitters (simulated, not drawn), as a window
  // would show it.
  bool visuals = false;
};

struct MissionRunResult {
  bool finished = false;  // victory or defeat reached before maxSimSeconds
  bool victory = false;
  int score = 0;
  int levelScore = 0;
  int stars = 0;  // of the victory; 0 on defeat
  int checkpoint = 0;
  int wave = 0;
  int creditsEarned = 0;
  // How hard the run was: hits on the ship (every hit, not only those that open a hit window),
  // those of them taken while the weapons were off after a wave (a checkpoint pause, or the wait
  // for the victory), the lowest hull reached (of maxHealth), and the obstacles of the mission
  // (from the starting checkpoint on) that were never launched.
  int hits = 0;
  int checkpointHits = 0;
  float minHealth = 0;
  float maxHealth = 0;
  int unlaunched = 0;
  bool paused = false;  // the game was paused when the run ended
  double simSeconds = 0;
  double wallSeconds = 0;
  int64_t frames = 0;
  // The player's record for the mission after the run.
  bool recordCompleted = false;
  int recordStars = 0;
  int recordHighScore = 0;
};

// Called after every frame with the frame's own wall time in seconds.
using MissionFrameObserver = std::function<void(engine::App& app, double frameWallSeconds)>;

// False (with `error`) when the mission does not exist; the run itself never fails.
bool RunHeadlessMission(std::shared_ptr<const Content> content, const MissionRunSettings& settings,
                        MissionRunResult& result, std::string& error, const MissionFrameObserver& observer = {});

class HitWatch;
// Fills the outcome part of `result` from the game scene that has just ended (score, stars,
// checkpoint and waves, what `watch` counted, the credits earned since `creditsBefore`, the player's
// record for the mission); `startCheckpoint` is where the run began.
void ReadMissionOutcome(const HitWatch& watch, int startCheckpoint, int creditsBefore, MissionRunResult& result);

// The autopilot's line: {"mission": N, "seed": S, "result": "victory"|"defeat"|"unfinished", ...}
// with `mission` counted as the missions' names count (levelID + 1), `checkpoint` the checkpoints
// reached and `wave` the index of the wave played last (both from 0, as the wave controller
// counts them), `stars` those of the victory (0 on a defeat), `creditsEarned` what the run added to
// the player's credits (each run starts from a fresh record), `simSeconds` game time and
// `wallSeconds` the run's own wall time, then `hits`, `checkpointHits`, `minHealth`, `maxHealth` and
// `unlaunched` as MissionRunResult describes them.
std::string MissionResultJson(const MissionRunResult& result, int levelID, uint64_t seed);

}  // namespace Korvel
