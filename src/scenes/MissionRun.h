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
  // A run that neither wins nor loses by then stops unfinished.
  double maxSimSeconds = 1800;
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

// The autopilot's line: {"mission": N, "seed": S, "result": "victory"|"defeat"|"unfinished", ...}
// with `mission` counted as the missions' names count (levelID + 1), `checkpoint` the checkpoints
// reached and `wave` the index of the wave played last (both from 0, as the wave controller
// counts them), `stars` those of the victory (0 on a defeat), `creditsEarned` what the run added to
// the player's credits (each run starts from a fresh record), `simSeconds` game time and
// `wallSeconds` the run's own wall time.
std::string MissionResultJson(const MissionRunResult& result, int levelID, uint64_t seed);

}  // namespace Korvel
